/*
 * Passes each image path straight to the detector it owns and returns whatever payload strings
 * that detector reads.
 */
#include "infrastructure/desktop/ImageFileQRImportService.h"

#include <utility>

namespace quorbit {

ImageFileQRImportService::ImageFileQRImportService(ZXingQRCodeDetector detector) : detector_(std::move(detector)) {}

std::vector<std::string> ImageFileQRImportService::readPayloads(const std::filesystem::path& imageFile) {
    return detector_.readOtpAuthURIs(imageFile);
}

}  // namespace quorbit
