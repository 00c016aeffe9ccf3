#pragma once
// The paper of a true-scale PDF drawing, by its name on a command line.

#include <optional>
#include <string_view>

namespace helvor {

// The page of the PDF: the drawing's own size, or sheets of a paper format.
enum class PdfPaper { DialSize, A4, A3, Letter };

// "A4", "A3" or "Letter", in any letter case.
std::optional<PdfPaper> pdfPaperNamed(std::string_view name);

}  // namespace helvor
