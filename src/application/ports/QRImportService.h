#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorbit {

// Reads the supported otpauth:// and otpauth-migration:// texts from the QR codes of an image
// file, each once, in the order found; at least one. Failures throw QuorbitError
// (unsupportedQRCode, with a detail when the image itself could not be read).
class QRImportService {
public:
    virtual ~QRImportService() = default;
    virtual std::vector<std::string> readPayloads(const std::filesystem::path& imageFile) = 0;
};

}  // namespace quorbit
