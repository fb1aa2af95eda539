#include "level/Overlay.h"

#include <sstream>
#include <string>
#include <vector>

#include "level/HudText.h"
#include "level/LevelContext.h"
#include "platform/Engine3D.h"

namespace tv {

namespace {

constexpr int LETTERBOX_ROWS = 30;
// Underscores a bar row holds: enough to cross the whole 3D view in the overlay's font
// (48 left its right quarter uncovered).
constexpr std::size_t LETTERBOX_ROW_CHARS = 64;
// Characters of a caption line that surely fit across the view (sixty of the overlay's
// font filled it), and the height of a line.
constexpr std::size_t CAPTION_LINE_CHARS = 54;
constexpr float CAPTION_LINE_HEIGHT = 13;
constexpr float CAPTION_LAST_LINE_Y = 258;

// A caption too long for one line is broken at blanks (a word longer than a line stands
// alone); the last line keeps the caption's place and the others stand above it.
std::vector<std::string> BreakCaption(const std::string& text) {
    if (text.size() <= CAPTION_LINE_CHARS) return text.empty() ? std::vector<std::string>{} : std::vector{text};
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (!lines.empty() && lines.back().size() + 1 + word.size() <= CAPTION_LINE_CHARS)
            lines.back() += ' ' + word;
        else
            lines.push_back(word);
    }
    return lines;
}

const std::vector<std::string>& CaptionLines(LevelRuntimeState& level, const std::string& text) {
    if (level.captionLaidOut != text) {
        level.captionLaidOut = text;
        level.captionLines = BreakCaption(text);
    }
    return level.captionLines;
}

void DrawCutsceneCaption(LevelContext& ctx) {
    Engine3D& engine = ctx.engine;
    const CutsceneCaption& caption = ctx.caption;
    if (caption.letterbox) {
        static const std::string row(LETTERBOX_ROW_CHARS, '_');
        engine.SetTextColour(OVERLAY_BLACK);
        for (int i = 1; i <= LETTERBOX_ROWS; ++i) {
            engine.DrawText(row, 0, static_cast<float>(244 + i));
            engine.DrawText(row, 0, static_cast<float>(18 - i));
        }
    }
    engine.SetTextColour(caption.captionColour);
    const std::vector<std::string>& lines = CaptionLines(ctx.level, caption.captionText);
    float y = CAPTION_LAST_LINE_Y - CAPTION_LINE_HEIGHT * static_cast<float>(lines.size()) + CAPTION_LINE_HEIGHT;
    for (const std::string& line : lines) {
        engine.DrawText(line, 1, y);
        y += CAPTION_LINE_HEIGHT;
    }
}

void DrawFigures(LevelContext& ctx) {
    Engine3D& engine = ctx.engine;
    const std::string hp = OverlayFigure("HP:", ctx.value(REC_HP), ctx.value(REC_MAX_HP));
    const std::string mp = OverlayFigure("MP:", ctx.value(REC_MP), ctx.value(REC_MAX_MP));
    engine.SetTextColour(OVERLAY_BLACK);
    engine.DrawText(hp, 52, 274);
    engine.DrawText(mp, 249, 274);
    engine.SetTextColour(OVERLAY_RED);
    engine.DrawText(hp, 53, 275);
    engine.SetTextColour(OVERLAY_BLUE);
    engine.DrawText(mp, 250, 275);
}

}  // namespace

void DrawOverlay(LevelContext& ctx) {
    if (ctx.quest.engineStopped) return;
    if (ctx.level.cutsceneActive)
        DrawCutsceneCaption(ctx);
    else
        DrawFigures(ctx);
}

}  // namespace tv
