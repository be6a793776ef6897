#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Long enough to ride out a checkpoint by another connection, short enough
// not to hang a frame for good.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

// Codes that mean the file itself is bad, as opposed to the disk being full
// or the folder read-only, where a fresh file would not help either.
bool isBadFile(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
}

std::string columnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, sqlite3_column_bytes(stmt, col)) : std::string();
}

// A row as written by an older or foreign build may not fit; such rows are
// skipped rather than guessed at.
bool readValue(sqlite3_stmt* stmt, PrefValue& out) {
  const int storage = sqlite3_column_type(stmt, 2);
  switch (static_cast<PrefType>(sqlite3_column_int(stmt, 1))) {
    case PrefType::Int: {
      if (storage != SQLITE_INTEGER) return false;
      sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
      out = PrefValue(static_cast<std::int32_t>(v));
      return true;
    }
    case PrefType::Float:
      // SQLite stores a NaN as NULL.
      if (storage == SQLITE_NULL) {
        out = PrefValue(std::numeric_limits<float>::quiet_NaN());
        return true;
      }
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
      out = PrefValue(static_cast<float>(sqlite3_column_double(stmt, 2)));
      return true;
    case PrefType::String:
      if (storage != SQLITE_TEXT) return false;
      out = PrefValue(columnText(stmt, 2));
      return true;
  }
  return false;
}

// Whatever the column holds, as text: bytes as they are, numbers in decimal, NULL as "".
std::string rawText(sqlite3_stmt* stmt, int col) {
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, col));
      return bytes ? std::string(bytes, size_t(sqlite3_column_bytes(stmt, col))) : std::string();
    }
    case SQLITE_NULL:
      return {};
    default:
      return columnText(stmt, col);  // SQLite writes numbers out in decimal
  }
}

int bindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
  if (const std::int32_t* i = value.asInt()) return sqlite3_bind_int(stmt, index, *i);
  if (const float* f = value.asFloat()) return sqlite3_bind_double(stmt, index, *f);
  const std::string& s = *value.asString();
  return sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int bindKey(sqlite3_stmt* stmt, int index, const std::string& key) {
  return sqlite3_bind_text64(stmt, index, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Renames the file (and its WAL, so the pair still opens together) to a
// name that no earlier move used. Returns the new path, or "" on failure.
std::string moveAside(const std::string& path, std::string& reason) {
  const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::error_code ec;
  std::string target = base;
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "." + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    reason = ec.message();
    return "";
  }
  for (const char* side : {"-wal", "-shm"})
    if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
  return target;
}

// A file name as the path of a "file:" URI: only the characters that would
// end or escape the path need encoding.
std::string uriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned char>(c));
      out += buffer;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// close_v2 still frees the connection if a statement outlives it by mistake.
void SqlitePrefStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePrefStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqlitePrefStore::SqlitePrefStore(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty() && !fs::exists(parent, ec)) fs::create_directories(parent, ec);
  if (ec) Log::error("prefs: cannot create the folder of " + path_ + ": " + ec.message());

  std::string reason;
  OpenResult result = openDatabase(reason);
  if (result == OpenResult::BadFile) {
    std::string moveError;
    const std::string aside = moveAside(path_, moveError);
    if (aside.empty()) {
      std::string readReason;
      if (openReadOnly(readReason)) {
        Log::error("prefs: " + path_ + " cannot be written (" + reason +
                   "); the stored progress is read, but nothing will be saved");
        return;
      }
      Log::error("prefs: " + path_ + " is not a usable database (" + reason +
                 ") and could not be moved aside (" + moveError + "); settings will not be saved");
      return;
    }
    Log::error("prefs: " + path_ + " is not a usable database (" + reason + "); moved it to " +
               aside + " and started a fresh one");
    result = openDatabase(reason);
  }
  if (result == OpenResult::Ok) return;
  // A folder or file we may not write (a read-only data folder, a full
  // card mounted read-only): the progress in it is still the player's, so
  // read it and play on without saving.
  std::string readReason;
  if (fs::is_regular_file(path_, ec) && openReadOnly(readReason)) {
    Log::error("prefs: " + path_ + " cannot be written (" + reason +
               "); the stored progress is read, but nothing will be saved");
    return;
  }
  Log::error("prefs: cannot open " + path_ + " (" + reason + "); settings will not be saved");
}

bool SqlitePrefStore::openReadOnly(std::string& reason) {
  // First an ordinary read-only connection (it sees a WAL left by a crash);
  // where even that needs to write its lock files, an immutable one.
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + uriPath(path_) + query;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db_.reset(raw);
    if (rc == SQLITE_OK && prepare(selectAll_, "SELECT key, type, value FROM prefs")) {
      readOnly_ = true;
      return true;
    }
    reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    closeDatabase();
  }
  return false;
}

SqlitePrefStore::~SqlitePrefStore() = default;

SqlitePrefStore::OpenResult SqlitePrefStore::openDatabase(std::string& reason) {
  std::error_code ec;
  const bool existed = fs::is_regular_file(path_, ec);
  Statement journal, check;
  auto failWith = [&](int rc) {
    reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    // Finalize first: the file must be really closed before it is moved aside.
    journal.reset();
    check.reset();
    closeDatabase();
    return existed && isBadFile(rc) ? OpenResult::BadFile : OpenResult::Failed;
  };

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);  // even a failed open hands back a handle to close
  if (rc != SQLITE_OK) return failWith(rc);
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

  // The first statement reads the header: this is where a garbage file shows.
  if (!prepare(journal, "PRAGMA journal_mode=WAL")) return failWith(sqlite3_errcode(db_.get()));
  rc = sqlite3_step(journal.get());
  if (rc != SQLITE_ROW) return failWith(rc);
  if (columnText(journal.get(), 0) != "wal")
    Log::warning("prefs: " + path_ + " cannot use WAL; using a rollback journal");
  journal.reset();

  // The table is small, so checking every page at open is cheap, and it finds
  // damage now rather than on the first save.
  if (!prepare(check, "PRAGMA quick_check")) return failWith(sqlite3_errcode(db_.get()));
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return failWith(rc);
  if (std::string verdict = columnText(check.get(), 0); verdict != "ok") {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep it one log line
    reason = "integrity check: " + verdict;
    check.reset();
    closeDatabase();
    return existed ? OpenResult::BadFile : OpenResult::Failed;
  }
  check.reset();

  if (!runOnce("PRAGMA synchronous=FULL") || !runOnce(kCreateTable) ||
      !prepare(begin_, "BEGIN IMMEDIATE") || !prepare(commit_, "COMMIT") ||
      !prepare(rollback_, "ROLLBACK") ||
      !prepare(selectAll_, "SELECT key, type, value FROM prefs") ||
      !prepare(deleteAll_, "DELETE FROM prefs") ||
      !prepare(deleteOne_, "DELETE FROM prefs WHERE key = ?1") ||
      !prepare(upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"))
    return failWith(sqlite3_errcode(db_.get()));
  return OpenResult::Ok;
}

void SqlitePrefStore::closeDatabase() {
  for (Statement* s : {&begin_, &commit_, &rollback_, &selectAll_, &deleteAll_, &deleteOne_, &upsert_})
    s->reset();
  db_.reset();
}

bool SqlitePrefStore::prepare(Statement& stmt, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  stmt.reset(raw);
  return rc == SQLITE_OK;
}

bool SqlitePrefStore::runOnce(const char* sql) {
  Statement stmt;
  if (!prepare(stmt, sql)) return false;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

// Runs a statement that returns no rows and readies it for the next use.
bool SqlitePrefStore::step(sqlite3_stmt* stmt, const char* what) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) Log::error(lastError(what));
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

bool SqlitePrefStore::bindFailed(sqlite3_stmt* stmt) {
  Log::error(lastError("binding"));
  sqlite3_reset(stmt);
  return false;
}

std::string SqlitePrefStore::lastError(const char* what) const {
  return "prefs: " + path_ + ": " + what + " failed: " + sqlite3_errmsg(db_.get());
}

PrefEntries SqlitePrefStore::loadAll() {
  PrefEntries entries;
  unreadable_.clear();
  if (!db_) return entries;
  sqlite3_stmt* stmt = selectAll_.get();
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = columnText(stmt, 0);
    PrefValue value;
    if (readValue(stmt, value)) {
      entries.emplace_back(std::move(key), std::move(value));
    } else {
      Log::warning("prefs: " + path_ + ": skipping entry '" + key + "' with an unknown type or value");
      unreadable_.emplace_back(std::move(key), rawText(stmt, 2));
    }
  }
  if (rc != SQLITE_DONE) Log::error(lastError("loading"));
  sqlite3_reset(stmt);
  return entries;
}

bool SqlitePrefStore::commit(bool clearAll, const std::vector<std::string>& removed,
                             const PrefEntries& changed) {
  if (!db_ || readOnly_) {
    Log::error("prefs: " + path_ + " is not open for writing; cannot save");
    return false;
  }
  if (!step(begin_.get(), "begin")) return false;
  if (writeAll(clearAll, removed, changed) && step(commit_.get(), "commit")) {
    ++transactions_;
    return true;
  }
  // A failed COMMIT may leave the transaction open (SQLITE_BUSY) or SQLite
  // may have rolled it back already.
  if (!sqlite3_get_autocommit(db_.get())) step(rollback_.get(), "rollback");
  return false;
}

bool SqlitePrefStore::writeAll(bool clearAll, const std::vector<std::string>& removed,
                               const PrefEntries& changed) {
  if (clearAll && !step(deleteAll_.get(), "delete all")) return false;
  for (const std::string& key : removed) {
    sqlite3_stmt* stmt = deleteOne_.get();
    if (bindKey(stmt, 1, key) != SQLITE_OK) return bindFailed(stmt);
    if (!step(stmt, "delete")) return false;
  }
  for (const auto& [key, value] : changed) {
    sqlite3_stmt* stmt = upsert_.get();
    if (bindKey(stmt, 1, key) != SQLITE_OK ||
        sqlite3_bind_int(stmt, 2, static_cast<int>(value.type())) != SQLITE_OK ||
        bindValue(stmt, 3, value) != SQLITE_OK)
      return bindFailed(stmt);
    if (!step(stmt, "write")) return false;
  }
  return true;
}

}  // namespace engine
