#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct ContentReply {
    unsigned status = 200;
    std::string contentType;
    std::string body;
};

// The files the HTTP endpoint serves: everything under one root folder, plus
// files the server generates itself (used only where the root has no file of
// that name). Nothing outside the root is ever read.
class ContentTree {
public:
    explicit ContentTree(const std::filesystem::path& root);  // throws std::runtime_error if missing

    void addGenerated(std::string relative, std::string body);
    // Every regular file under `dir` (read now), at its path relative to `dir`.
    // A missing folder adds nothing.
    void addGeneratedTree(const std::filesystem::path& dir);
    ContentReply get(std::string_view target) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::optional<std::filesystem::path> fileUnderRoot(const std::string& relative) const;

    std::filesystem::path root_;
    std::map<std::string, std::string, std::less<>> generated_;
};

std::string_view contentTypeOf(std::string_view path);
