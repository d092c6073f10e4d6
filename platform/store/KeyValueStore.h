#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Persistent key/value text storage on SQLite. Every write is durable when it
// returns; two processes may use the same file at once (a writer waits up to 5 s
// for the other). A damaged file is moved aside as "<path>.corrupt-<time>" and a
// fresh one started. When the file cannot be opened at all, the store keeps its
// data in memory for this run and says so in the log and in persistent().
// Not thread-safe: use it from one thread.
class KeyValueStore {
public:
    // Creates the file and folders as needed; ":memory:" keeps everything in memory.
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::optional<std::string> get(const std::string& key) const;
    // Both return false, after logging why, when the write did not happen.
    bool set(const std::string& key, const std::string& value);
    bool remove(const std::string& key);
    bool clear();  // removes every key

    bool persistent() const;  // false when running on the in-memory fallback

    // <data folder>/com.varnok.burrowlark-odyssey/<file>, the data folder being
    // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
    static std::string defaultPath(const std::string& file = "storage.sqlite");

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
