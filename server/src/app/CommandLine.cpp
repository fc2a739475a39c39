#include "app/CommandLine.h"

#include "contests/ContestClock.h"

#include <charconv>
#include <filesystem>

namespace server {

namespace {

bool toInt(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

} // namespace

std::string CommandLine::usage() {
    return R"(Usage: brindle-server [OPTIONS]
       brindle-server import FILE [--db FILE|URI]
       brindle-server orders [--all] [--db FILE|URI]
       brindle-server order-sent ORDERID [--code TEXT] [--db FILE|URI]
       brindle-server claim-details PLAYERID [--db FILE|URI]

Runs the entry server and the game server of Brindle in one process, or one of them.

Options:
  --entry-port N       entry server port (default 8000; 0 picks a free port)
  --game-port N        game server port (default 8001; 0 picks a free port); also the port
                       login answers name when the game server runs elsewhere
  --no-entry           run the game server alone
  --no-game            run the entry server alone
  --game-server HOST:PORT
                       (repeatable) a game server the entry server's logins hand out, instead
                       of its own game port; each player goes to the one picked by its id and
                       to the next one up while that one is down (checked every 2 s)
  --listen HOST        address to listen on (default 127.0.0.1)
  --public-host HOST   game server address handed out in login answers (default: --listen)
  --db FILE|URI        SQLite database file (default brindle.db), or PostgreSQL as
                       postgresql://USER[:PASSWORD]@HOST:PORT/DB (several servers may share one)
  --data DIR           seed content folder (default: server-data next to the binaries)
  --media DIR          question media folder (default: server-data/media)
  --bank DIR           question bank folder (default: server-data/bank)
  --timeout-ms N       time a connection has to send its request (default 10000)
  --max-connections N  open connections per server before new ones are refused (default 4096)
  --max-request N      request size limit in bytes (default 65536)
  --io-threads N       network threads (default 2)
  --session-hours N    idle hours before a session expires (default 2)
  --wall-at N          add a wall before a player's answer N (the wall list's "index"),
                       besides those of walls.json; 0 (default) adds none
  --clock "YYYY-MM-DD HH:MM:SS" (also --contest-clock)
                       the server's clock reads this local time at start-up and goes on in
                       real time from there: contests, days of sign-in, draws, treasures and
                       events, the week of the ranking (scripted runs at any hour)
  --start-team-match SECONDS
                       store a team match whose round 0 starts SECONDS from now (by the
                       contest clock) in --db and exit; a server running on that database
                       picks it up at once
  --min-version V      clients older than this must update (default 2.2.2)
  --current-version V  clients older than this may update (default 2.2.2)
  --update-url URL     download address named in update answers
  --sms-command CMD    send claim codes by running CMD (split on spaces, no shell) with the
                       mobile number and the message as its last two arguments (default:
                       append them to the --sms-outbox file)
  --sms-outbox FILE    where claim codes go without --sms-command (default: sms-outbox.txt
                       beside the database file; with PostgreSQL, in the working folder)
  --password-cost C    "interactive" (default) or "min" (tests only: fast and weak)
  --log-level L        what the log on standard error shows: "quiet" (refusals and failures
                       only), "info" (default: also one line per request, heartbeats counted
                       once a minute) or "debug" (also every heartbeat)
  --quiet              the same as --log-level quiet
  --help               this text

Operator commands (they print and exit):
  import FILE          add or replace the questions of one bank file
  orders [--all]       the store's waiting (or all) orders, one per line, tab-separated:
                       orderid, date time, player id, goods id, goods name, count, state,
                       tel/account, name, address, message, code
  order-sent ORDERID [--code TEXT]
                       mark a waiting order sent with its dispatch code (exit 1: no such
                       waiting order)

Each listening server prints "entry listening on HOST:PORT" or "game listening on HOST:PORT".
)";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args, const std::string& exeDir) {
    CommandLine line;
    ServerConfig& c = line.config;
    const std::filesystem::path dataRoot = std::filesystem::path(exeDir) / ".." / "server-data";
    c.dataDir = dataRoot.lexically_normal().string();
    c.mediaDir = (dataRoot / "media").lexically_normal().string();
    c.bankDir = (dataRoot / "bank").lexically_normal().string();
    bool noEntry = false;
    bool noGame = false;

    auto fail = [&line](std::string why) {
        line.action = Action::Error;
        line.error = std::move(why);
        return line;
    };
    std::size_t i = 0;
    if (!args.empty() && args[0] == "import") {
        if (args.size() < 2) {
            return fail("import needs a FILE");
        }
        line.action = Action::Import;
        line.importFile = args[1];
        i = 2;
    } else if (!args.empty() && (args[0] == "orders" || args[0] == "order-sent")) {
        line.action = Action::Orders;
        line.orders.kind = args[0] == "orders" ? store::OrderCommand::Kind::List : store::OrderCommand::Kind::Sent;
        if (line.orders.kind == store::OrderCommand::Kind::Sent && args.size() < 2) {
            return fail("order-sent needs an ORDERID");
        }
        line.orders.orderId = line.orders.kind == store::OrderCommand::Kind::Sent ? args[1] : "";
        i = line.orders.kind == store::OrderCommand::Kind::Sent ? 2 : 1;
    } else if (!args.empty() && args[0] == "claim-details") {
        long long id = 0;
        if (args.size() < 2 || !toInt(args[1], 1, 2'147'483'647, id)) {
            return fail("claim-details needs a PLAYERID");
        }
        line.action = Action::ClaimDetails;
        line.claimPlayerId = static_cast<int>(id);
        i = 2;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        auto number = [&](long long low, long long high, long long& out) {
            std::string text;
            return value(text) && toInt(text, low, high, out);
        };
        long long n = 0;
        std::string text;
        if (a == "--help" || a == "-h") {
            line.action = Action::Help;
            return line;
        } else if (line.action == Action::Orders && (a == "--all" || a == "--code")) {
            const bool listing = line.orders.kind == store::OrderCommand::Kind::List;
            if (listing != (a == "--all") || (a == "--code" && !value(line.orders.code))) {
                return fail(listing ? "orders takes --all and --db" : "order-sent takes --code TEXT and --db");
            }
            line.orders.all = listing;
        } else if (a == "--entry-port") {
            if (!number(0, 65535, n)) return fail("--entry-port needs a port from 0 to 65535");
            c.entryPort = static_cast<int>(n);
        } else if (a == "--game-port") {
            if (!number(0, 65535, n)) return fail("--game-port needs a port from 0 to 65535");
            c.gamePort = static_cast<int>(n);
        } else if (a == "--no-entry") {
            noEntry = true;
        } else if (a == "--no-game") {
            noGame = true;
        } else if (a == "--game-server") {
            std::string why = "needs HOST:PORT";
            const auto server = value(text) ? cluster::GameServerAddress::parse(text, why) : std::nullopt;
            if (!server) {
                return fail("--game-server " + why);
            }
            for (const auto& known : c.gameServers) {
                if (known == *server) {
                    return fail("--game-server " + server->text() + " is given twice");
                }
            }
            c.gameServers.push_back(*server);
        } else if (a == "--listen") {
            if (!value(c.listenHost)) return fail("--listen needs a host");
        } else if (a == "--public-host") {
            if (!value(c.publicHost)) return fail("--public-host needs a host");
        } else if (a == "--db") {
            if (!value(c.dbPath)) return fail("--db needs a file or a postgresql:// URI");
        } else if (a == "--data") {
            if (!value(c.dataDir)) return fail("--data needs a folder");
        } else if (a == "--media") {
            if (!value(c.mediaDir)) return fail("--media needs a folder");
        } else if (a == "--bank") {
            if (!value(c.bankDir)) return fail("--bank needs a folder");
        } else if (a == "--timeout-ms") {
            if (!number(1, 3'600'000, n)) return fail("--timeout-ms needs milliseconds");
            c.idleTimeout = std::chrono::milliseconds(n);
        } else if (a == "--max-connections") {
            if (!number(1, 1'000'000, n)) return fail("--max-connections needs a count");
            c.maxConnections = static_cast<std::size_t>(n);
        } else if (a == "--max-request") {
            if (!number(64, 64 * 1024 * 1024, n)) return fail("--max-request needs a size in bytes");
            c.maxRequestBytes = static_cast<std::size_t>(n);
        } else if (a == "--io-threads") {
            if (!number(1, 64, n)) return fail("--io-threads needs a count from 1 to 64");
            c.ioThreads = static_cast<int>(n);
        } else if (a == "--session-hours") {
            if (!number(1, 24 * 365, n)) return fail("--session-hours needs hours");
            c.sessionLifetime = std::chrono::hours(n);
        } else if (a == "--wall-at") {
            if (!number(0, 1'000'000, n)) return fail("--wall-at needs an answer count");
            c.wallAt = static_cast<int>(n);
        } else if (a == "--contest-clock" || a == "--clock") {
            const auto at = value(text) ? contests::ContestClock::parseLocal(text) : std::nullopt;
            if (!at) {
                return fail("--clock needs a local time \"YYYY-MM-DD HH:MM:SS\", e.g. \"2026-12-09 12:00:00\"");
            }
            // A fixed distance from the system clock, taken now: the contest clock then runs on
            // in real time from the time given.
            const auto offset = std::chrono::milliseconds(*at) - std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                     std::chrono::system_clock::now().time_since_epoch());
            c.contestClock = [offset] { return std::chrono::system_clock::now() + offset; };
        } else if (a == "--start-team-match") {
            if (!number(0, 7 * 24 * 3600, n)) return fail("--start-team-match needs seconds from 0 to a week");
            line.teamMatchSeconds = n;
            if (line.action == Action::Serve) {
                line.action = Action::StartTeamMatch;
            }
        } else if (a == "--min-version") {
            if (!value(c.minVersion)) return fail("--min-version needs a version");
        } else if (a == "--current-version") {
            if (!value(c.currentVersion)) return fail("--current-version needs a version");
        } else if (a == "--update-url") {
            if (!value(c.updateUrl)) return fail("--update-url needs an address");
        } else if (a == "--sms-outbox") {
            if (!value(c.smsOutbox)) return fail("--sms-outbox needs a file");
        } else if (a == "--sms-command") {
            if (!value(c.smsCommand) || c.smsCommand.find_first_not_of(' ') == std::string::npos) {
                return fail("--sms-command needs a command");
            }
        } else if (a == "--password-cost") {
            if (!value(text) || (text != "interactive" && text != "min")) {
                return fail("--password-cost is \"interactive\" or \"min\"");
            }
            c.passwordCost = text == "min" ? PasswordCost::Minimum : PasswordCost::Interactive;
        } else if (a == "--log-level") {
            if (!value(text) || !Log::parseLevel(text, c.logLevel)) {
                return fail("--log-level is \"quiet\", \"info\" or \"debug\"");
            }
        } else if (a == "--quiet") {
            c.logLevel = LogLevel::Quiet;
        } else {
            return fail("unknown option " + a);
        }
    }
    if (noEntry && noGame) {
        return fail("--no-entry and --no-game leave nothing to run");
    }
    if (noEntry && !c.gameServers.empty()) {
        return fail("--game-server tells the entry server where to send players; --no-entry runs none");
    }
    c.runEntry = !noEntry;
    c.runGame = !noGame;
    return line;
}

} // namespace server
