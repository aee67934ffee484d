#pragma once
// Rich text of a print document, as its pages lay out: code page 936, every
// character outside ASCII as \uN with its GBK bytes for older readers, each
// page its own section, table rows exactly as high as on the page, merged
// cells, shading and the lines the border style draws; a line's left,
// centred and right parts are placed by tab stops.

#include <filesystem>
#include <string>

#include "platform/result.h"

namespace print {

class PrintDocument;

std::string RtfText(PrintDocument& doc);
// Replaces the file atomically; the message names the path on failure.
platform::Result WriteRtfFile(PrintDocument& doc, const std::filesystem::path& path);

}  // namespace print
