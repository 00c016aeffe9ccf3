/*
 * Maps a paper name to a PdfPaper after lowercasing it byte by byte; any other name gives none.
 */
#include "drawing/pdf_paper.h"

#include <cctype>
#include <string>

namespace helvor {

std::optional<PdfPaper> pdfPaperNamed(std::string_view name) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "a4") return PdfPaper::A4;
  if (lower == "a3") return PdfPaper::A3;
  if (lower == "letter") return PdfPaper::Letter;
  return std::nullopt;
}

}  // namespace helvor
