#pragma once
#include <string>

namespace platform::test {

// A throw-away self-signed certificate and key, made with the openssl command in a
// temporary folder that is removed again. ok() is false (and error() says why) when
// the command is missing or failed.
class TestCertificate {
public:
    // subjectAltName value, e.g. "DNS:localhost,IP:127.0.0.1".
    explicit TestCertificate(const std::string& altNames);
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& certFile() const { return certFile_; }  // PEM; also the trust anchor
    const std::string& keyFile() const { return keyFile_; }

private:
    std::string dir_;
    std::string certFile_;
    std::string keyFile_;
    std::string error_;
};

}  // namespace platform::test
