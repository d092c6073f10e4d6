/*
 * Runs the openssl command to make a self-signed certificate and key in a fresh temporary folder.
 * A failed step leaves its message in error_, which ok() tests, and the destructor removes the
 * folder.
 */
#include "TestCertificate.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::test {
namespace {

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

TestCertificate::TestCertificate(const std::string& altNames)
{
    const auto base = std::filesystem::temp_directory_path() / "brl-cert-XXXXXX";
    std::string pattern = base.string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own buffer. dir_ is set only
    // on success; otherwise the destructor has nothing to remove.
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot create a temporary folder";
        return;
    }
    dir_ = pattern;
    certFile_ = dir_ + "/cert.pem";
    keyFile_ = dir_ + "/key.pem";
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                                " -subj /CN=brl-test -addext " + shellQuoted("subjectAltName=" + altNames) +
                                " -keyout " + shellQuoted(keyFile_) + " -out " + shellQuoted(certFile_) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(certFile_))
        error_ = "openssl could not make a certificate";
}

TestCertificate::~TestCertificate()
{
    // With an error_code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

}  // namespace platform::test
