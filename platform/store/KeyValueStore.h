#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Persistent key/value text storage on SQLite. Every write is durable when it
// returns; two processes may use the same file at once.
class KeyValueStore {
public:
    explicit KeyValueStore(const std::string& path);  // creates the file and folders as needed
    ~KeyValueStore();

    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // <data folder>/com.varnok.burrowlark-odyssey/<file>, the data folder being
    // $XDG_DATA_HOME or ~/.local/share.
    static std::string defaultPath(const std::string& file = "storage.sqlite");

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
