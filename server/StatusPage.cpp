/*
 * Builds the public status page as one HTML string: a fixed head with a meta refresh, the user and
 * game counts, and one table row per room in the order given. Room names are the only text placed
 * in the markup, so they pass through EscapeHtml.
 */
#include "server/StatusPage.h"

#include <string_view>

namespace tv::server {

namespace {

// Replaces the five characters HTML treats specially, so a room named "<b>" shows as text; quotes
// are escaped too, so the result also fits inside an attribute.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string StatusPageHtml(const LobbyStatus& status, int refreshSeconds) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"refresh\" content=\"" + std::to_string(refreshSeconds) + "\">\n"
        "<title>Hearthlink lobby status</title>\n"
        "<style>body{font-family:sans-serif;margin:2em;background:#1d1a16;color:#eee4d0}"
        "table{border-collapse:collapse}td,th{padding:.25em 1em;text-align:left}"
        "th{border-bottom:1px solid #8a7a5a}.count{text-align:right}</style>\n"
        "</head>\n<body>\n<h1>Hearthlink lobby</h1>\n<p>Users online: <strong id=\"users\">" +
        std::to_string(status.usersOnline) + "</strong></p>\n<p>Games listed: <strong id=\"games\">" +
        std::to_string(status.listedGames) + "</strong></p>\n<table id=\"rooms\">\n<tr><th>Room</th><th>Users</th></tr>\n";
    for (const LobbyStatus::Room& room : status.rooms)
        html += "<tr><td>" + EscapeHtml(room.name) + "</td><td class=\"count\">" + std::to_string(room.users) +
                "</td></tr>\n";
    html += "</table>\n</body>\n</html>\n";
    return html;
}

}  // namespace tv::server
