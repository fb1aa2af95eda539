#include "server/PostgresBus.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <utility>

#include "server/PostgresStore.h"

namespace tv::server {

namespace {

constexpr const char* kChannel = "hearthlink_lobby";
constexpr int kMaxServers = 2000;
constexpr auto kHeartbeat = std::chrono::milliseconds(1000);

std::string Number(std::int64_t n) { return std::to_string(n); }

}  // namespace

PostgresBus::PostgresBus(const std::string& conninfo, std::chrono::milliseconds peerTimeout)
    : db_(std::make_unique<PgConnection>(conninfo)), peerTimeout_(peerTimeout) {
    PostgresStore::Migrate(*db_);
    join();
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread([this] { loop(); });
}

PostgresBus::~PostgresBus() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    std::uint64_t one = 1;
    if (::write(wakeFd_, &one, sizeof one) < 0) {
        // The thread still sees stopping_ within one wait.
    }
    if (thread_.joinable()) thread_.join();
    // A server that stops in order gives its users back at once.
    try {
        if (db_->isOpen()) db_->exec("DELETE FROM lobby_servers WHERE id = $1", {Number(serverId_)});
    } catch (const StoreError&) {
        // The others reap it when its heartbeat stops.
    }
    ::close(wakeFd_);
}

void PostgresBus::join() {
    // Servers whose heartbeat stopped give up their users first, so a slot
    // and their users' logins are free again.
    std::string timeout = Number(peerTimeout_.count());
    PgResult gone = db_->exec("DELETE FROM lobby_servers WHERE heard < now() - $1 * interval '1 millisecond'"
                              " RETURNING id",
                              {timeout});
    for (int i = 0; i < gone.rows(); ++i) {
        BusEvent e;
        e.kind = BusEvent::Kind::ServerGone;
        e.id = gone.integer(i, 0);
        db_->exec("SELECT pg_notify($1, $2)", {kChannel, EncodeBusEvent(e)});
    }
    if (serverId_ == 0) {
        for (int tries = 0; tries < 20 && serverId_ == 0; ++tries) {
            PgResult r = db_->exec("INSERT INTO lobby_servers (id) SELECT s FROM generate_series(1, $1::integer) s"
                                   " WHERE NOT EXISTS (SELECT 1 FROM lobby_servers WHERE id = s)"
                                   " ORDER BY s LIMIT 1 ON CONFLICT DO NOTHING RETURNING id",
                                   {Number(kMaxServers)});
            if (r.rows() == 1) serverId_ = static_cast<int>(r.integer(0, 0));
        }
        if (serverId_ == 0) throw StoreError("postgresql: no free server number in lobby_servers");
    } else {
        // Back after losing the connection: the same number. A row written
        // afresh (xmax 0) means the others took this server for dead meanwhile.
        PgResult back = db_->exec("INSERT INTO lobby_servers (id) VALUES ($1) ON CONFLICT (id) DO UPDATE SET heard = now()"
                                  " RETURNING xmax = 0",
                                  {Number(serverId_)});
        if (back.rows() == 1 && back.text(0, 0) == "t") {
            std::lock_guard lock(mutex_);
            takenForDead_ = true;
        }
    }
    db_->exec("LISTEN hearthlink_lobby");
    PgResult r = db_->exec("SELECT user_number, user_id, name, address, room, server_id FROM lobby_sessions"
                           " WHERE server_id <> $1",
                           {Number(serverId_)});
    std::vector<RemoteUser> users;
    users.reserve(static_cast<std::size_t>(r.rows()));
    for (int i = 0; i < r.rows(); ++i)
        users.push_back(RemoteUser{static_cast<std::int16_t>(r.integer(i, 0)), r.integer(i, 1), r.text(i, 2),
                                   static_cast<std::uint32_t>(r.integer(i, 3)), r.text(i, 4),
                                   static_cast<int>(r.integer(i, 5))});
    std::lock_guard lock(mutex_);
    snapshot_ = std::move(users);
}

void PostgresBus::enqueue(Op op) {
    {
        std::lock_guard lock(mutex_);
        if (ops_.size() >= kMaxQueued) ops_.pop_front();
        ops_.push_back(std::move(op));
    }
    std::uint64_t one = 1;
    if (::write(wakeFd_, &one, sizeof one) < 0) {
        // Already awake: the counter is full.
    }
}

void PostgresBus::publish(const BusEvent& event) {
    BusEvent e = event;
    e.server = serverId_;
    enqueue(std::move(e));
}
void PostgresBus::claim(const Claim& claim) { enqueue(claim); }
void PostgresBus::release(std::int16_t number) { enqueue(Release{number}); }
void PostgresBus::setRoom(std::int16_t number, const std::string& room) { enqueue(Room{number, room}); }

std::vector<BusEvent> PostgresBus::takeEvents() {
    std::lock_guard lock(mutex_);
    std::vector<BusEvent> out;
    out.swap(events_);
    return out;
}

std::optional<std::vector<RemoteUser>> PostgresBus::takeSnapshot() {
    std::lock_guard lock(mutex_);
    auto out = std::move(snapshot_);
    snapshot_.reset();
    return out;
}

std::vector<LobbyBus::ClaimAnswer> PostgresBus::takeClaimAnswers() {
    std::lock_guard lock(mutex_);
    std::vector<ClaimAnswer> out;
    out.swap(answers_);
    return out;
}

std::size_t PostgresBus::backlog() const {
    std::lock_guard lock(mutex_);
    return ops_.size();
}

bool PostgresBus::takeTakenForDead() {
    std::lock_guard lock(mutex_);
    return std::exchange(takenForDead_, false);
}

std::vector<std::string> PostgresBus::takeNotes() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.swap(notes_);
    return out;
}

void PostgresBus::note(std::string text) {
    std::lock_guard lock(mutex_);
    notes_.push_back(std::move(text));
}

void PostgresBus::runOp(const Op& op) {
    std::string self = Number(serverId_);
    if (const auto* e = std::get_if<BusEvent>(&op)) {
        db_->exec("SELECT pg_notify($1, $2)", {kChannel, EncodeBusEvent(*e)});
    } else if (const auto* c = std::get_if<Claim>(&op)) {
        PgResult r = db_->exec("INSERT INTO lobby_sessions (user_number, user_id, name, address, server_id)"
                               " VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING RETURNING user_number",
                               {Number(c->number), Number(c->userId), c->name, Number(c->ip), self});
        ClaimResult result = ClaimResult::Claimed;
        if (r.rows() == 0) {
            // Already this server's with this number (claimed again after being taken
            // for dead) counts as claimed.
            PgResult holder = db_->exec("SELECT server_id, user_number FROM lobby_sessions WHERE user_id = $1",
                                        {Number(c->userId)});
            if (holder.rows() == 0) result = ClaimResult::NumberTaken;
            else if (holder.integer(0, 0) != serverId_ || holder.integer(0, 1) != c->number)
                result = ClaimResult::UserLoggedIn;
        }
        std::lock_guard lock(mutex_);
        answers_.push_back({c->id, result});
    } else if (const auto* r = std::get_if<Release>(&op)) {
        db_->exec("DELETE FROM lobby_sessions WHERE user_number = $1 AND server_id = $2", {Number(r->number), self});
    } else if (const auto* room = std::get_if<Room>(&op)) {
        db_->exec("UPDATE lobby_sessions SET room = $1 WHERE user_number = $2 AND server_id = $3",
                  {room->room, Number(room->number), self});
    }
}

void PostgresBus::heartbeat() {
    std::string self = Number(serverId_);
    if (db_->exec("UPDATE lobby_servers SET heard = now() WHERE id = $1", {self}).changed() == 0) {
        // Taken for dead while away: its sessions are gone; it goes on as a
        // server with the same number, and its users are claimed again as
        // they log in anew.
        note("this server was taken for dead by the others; it claims its users' sessions again");
        db_->exec("INSERT INTO lobby_servers (id) VALUES ($1) ON CONFLICT (id) DO NOTHING", {self});
        std::lock_guard lock(mutex_);
        takenForDead_ = true;
    }
    std::string timeout = Number(peerTimeout_.count());
    PgResult gone = db_->exec("DELETE FROM lobby_servers WHERE heard < now() - $1 * interval '1 millisecond'"
                              " AND id <> $2 RETURNING id",
                              {timeout, self});
    for (int i = 0; i < gone.rows(); ++i) {
        BusEvent e;
        e.kind = BusEvent::Kind::ServerGone;
        e.server = serverId_;
        e.id = gone.integer(i, 0);
        db_->exec("SELECT pg_notify($1, $2)", {kChannel, EncodeBusEvent(e)});
    }
}

void PostgresBus::beatIfDue(std::chrono::steady_clock::time_point& nextBeat) {
    if (std::chrono::steady_clock::now() < nextBeat) return;
    heartbeat();
    nextBeat = std::chrono::steady_clock::now() + kHeartbeat;
}

// Hands over the notifications libpq holds. They also come in with the answers to this
// connection's own queries, and then wait in libpq, not on the socket: they are taken
// before any wait and between queries, or they would lie there until the next datagram.
bool PostgresBus::takeNotifications() {
    std::vector<BusEvent> heard;
    while (PGnotify* n = PQnotifies(db_->raw())) {
        auto e = DecodeBusEvent(n->extra);
        PQfreemem(n);
        // Its own events it has already applied; news of a server gone it needs from anyone.
        if (e && (e->server != serverId_ || e->kind == BusEvent::Kind::ServerGone)) heard.push_back(std::move(*e));
    }
    if (heard.empty()) return false;
    std::lock_guard lock(mutex_);
    for (auto& e : heard) events_.push_back(std::move(e));
    return true;
}

void PostgresBus::receive(int waitMs) {
    if (takeNotifications()) waitMs = 0;
    pollfd fds[2] = {{PQsocket(db_->raw()), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, waitMs) > 0 && (fds[1].revents & POLLIN)) {
        std::uint64_t count = 0;
        if (::read(wakeFd_, &count, sizeof count) < 0) {
            // Nothing to clear.
        }
    }
    if (PQconsumeInput(db_->raw()) == 0) throw StoreUnavailable(std::string("postgresql: ") + PQerrorMessage(db_->raw()));
    takeNotifications();
}

void PostgresBus::loop() {
    auto nextBeat = std::chrono::steady_clock::now();
    auto pause = std::chrono::milliseconds(100);
    bool down = false;
    for (;;) {
        try {
            if (down) {
                if (!db_->reconnect()) throw StoreUnavailable("postgresql: still away");
                join();
                down = false;
                pause = std::chrono::milliseconds(100);
                note("the bus is back: server " + Number(serverId_));
            }
            for (;;) {
                Op op;
                {
                    std::lock_guard lock(mutex_);
                    if (stopping_) return;
                    if (ops_.empty()) break;
                    op = ops_.front();
                }
                try {
                    runOp(op);
                } catch (const StoreUnavailable&) {
                    throw;  // kept, and tried again once connected
                } catch (const StoreError& e) {
                    note(std::string(e.what()) + "; a bus message was dropped");
                    // A login waiting for its number is answered all the same (it is refused as busy).
                    if (const auto* c = std::get_if<Claim>(&op)) {
                        std::lock_guard lock(mutex_);
                        answers_.push_back({c->id, ClaimResult::Unavailable});
                    }
                }
                {
                    std::lock_guard lock(mutex_);
                    if (!ops_.empty()) ops_.pop_front();
                }
                // However long the queue, the heartbeat keeps its time (a server busy with a
                // burst of logins must not be taken for dead) and the others' lines come in.
                beatIfDue(nextBeat);
                takeNotifications();
            }
            beatIfDue(nextBeat);
            receive(200);
        } catch (const StoreError& e) {
            if (!down) note(std::string(e.what()) + "; the bus waits for the database");
            down = true;
            std::unique_lock lock(mutex_);
            if (stopping_) return;
            lock.unlock();
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(2000));
        }
    }
}

}  // namespace tv::server
