#pragma once

#include <string>
#include <string_view>

namespace glimmer::inline platform {

/// A certificate and its private key, both in PEM.
struct TlsIdentity {
    std::string certificate, privateKey;

    /// Self-signed, with an elliptic-curve key, for `host` (an IP address or a DNS name), valid from an hour ago for
    /// `days`. It is for servers on this computer, trusted only by whoever is handed the certificate. Throws
    /// `std::runtime_error`.
    static TlsIdentity MakeSelfSigned(std::string_view host, int days);
};

}  // namespace glimmer::inline platform
