/*
 * Builds the save-dialog filters of the graphic and template exports from the catalog's PNG filter
 * text. Every "png" in that text, in any case, is replaced by another extension so that the
 * wording carries over. A chosen name's extension is mapped to the format to write.
 */
#include "ui/model/graphic_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace helvor {

namespace {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The text with every "png", in any letter case, replaced by `extension`.
std::string withExtension(const std::string& text, const std::string& extension) {
  // Positions found in the lowercase copy still index `out` because each replacement is three
  // bytes, like "png". For example, "Graphique (*.PNG)|*.png" with "svg" gives "Graphique
  // (*.svg)|*.svg".
  std::string out = text;
  const std::string lower = lowerCase(text);
  for (std::size_t at = lower.find("png"); at != std::string::npos; at = lower.find("png", at + 3))
    out.replace(at, 3, extension);
  return out;
}

}  // namespace

GraphicFileType graphicFileType(const std::string& name) {
  // extension() keeps the dot and is empty when there is none, so "plan.SVG" gives Svg and "plan"
  // falls back to Png.
  const std::string extension = lowerCase(std::filesystem::path(name).extension().string());
  if (extension == ".svg") return GraphicFileType::Svg;
  if (extension == ".pdf") return GraphicFileType::Pdf;
  return GraphicFileType::Png;
}

std::string graphicSaveFilter(const Dial& dial) {
  const std::string& png = dial.msg(Msg::PngFilter);
  // A filter text without "png" cannot be rewritten, so fixed SVG and PDF entries follow it.
  if (lowerCase(png).find("png") == std::string::npos) return png + "|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf";
  return png + "|" + withExtension(png, "svg") + "|" + withExtension(png, "pdf");
}

std::string templateSaveFilter(const Dial& dial) {
  const std::string& png = dial.msg(Msg::PngFilter);
  if (lowerCase(png).find("png") == std::string::npos)
    return "SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf|DXF (*.dxf)|*.dxf";
  return withExtension(png, "svg") + "|" + withExtension(png, "pdf") + "|" + withExtension(png, "dxf");
}

}  // namespace helvor
