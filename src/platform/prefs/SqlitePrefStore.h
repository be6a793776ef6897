#pragma once
// The on-disk store: one SQLite table in WAL mode with synchronous=FULL, so
// a committed flush survives a crash or a power cut. A file that is not a
// usable database is moved aside to `<path>.corrupt-<unix time>` (never
// deleted) and a fresh database takes its place.
#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore : public PrefStore {
 public:
  explicit SqlitePrefStore(std::string path);
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  PrefEntries loadAll() override;
  std::vector<std::pair<std::string, std::string>> unreadable() const override { return unreadable_; }
  bool commit(bool clearAll, const std::vector<std::string>& removed,
              const PrefEntries& changed) override;

  // False when not even a fresh database could be made (say, the folder is
  // not writable); every commit then fails and says so.
  bool isUsable() const { return db_ != nullptr; }
  // Opened for reading only: the one message has been logged at open.
  bool readOnly() const override { return readOnly_; }
  const std::string& path() const { return path_; }
  int transactionCount() const { return transactions_; }

 private:
  struct DbCloser { void operator()(sqlite3* db) const; };
  struct StmtFinalizer { void operator()(sqlite3_stmt* stmt) const; };
  using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  enum class OpenResult { Ok, BadFile, Failed };
  OpenResult openDatabase(std::string& reason);
  bool openReadOnly(std::string& reason);
  void closeDatabase();
  bool prepare(Statement& stmt, const char* sql);
  bool runOnce(const char* sql);
  bool step(sqlite3_stmt* stmt, const char* what);
  bool bindFailed(sqlite3_stmt* stmt);
  bool writeAll(bool clearAll, const std::vector<std::string>& removed,
                const PrefEntries& changed);
  std::string lastError(const char* what) const;

  std::string path_;
  std::vector<std::pair<std::string, std::string>> unreadable_;  // of the last loadAll()
  int transactions_ = 0;
  bool readOnly_ = false;
  // Declared before the statements so that they are finalized first.
  std::unique_ptr<sqlite3, DbCloser> db_;
  Statement begin_, commit_, rollback_;
  Statement selectAll_, deleteAll_, deleteOne_, upsert_;
};

}  // namespace engine
