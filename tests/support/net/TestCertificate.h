#pragma once

#include <string>
#include <vector>

namespace tarvane_test_support {

// A self-signed certificate made at run time (it is its own authority), with its private key.
struct TestCertificate {
    std::string CertificatePem;
    std::string PrivateKeyPem;

    // Subject alternative names as OpenSSL writes them: "IP:127.0.0.1", "DNS:localhost".
    static TestCertificate Make(const std::vector<std::string>& alt_names);
};

}  // namespace tarvane_test_support
