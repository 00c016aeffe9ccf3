// "Enregistrer le &Graphique": the file type follows the chosen name, the save dialog
// lists the PNG image with the SVG and PDF drawings in the program's own wording, and the
// proposed name is the data file's.

#include "ui/model/graphic_file.h"

#include <gtest/gtest.h>

#include "support/recording_host.h"
#include "ui/model/dxf_command.h"

namespace helvor {
namespace {

TEST(GraphicFile, TheExtensionChoosesTheFileType) {
  const struct {
    const char* name;
    GraphicFileType type;
  } cases[] = {
      {"cadran.svg", GraphicFileType::Svg},     {"/home/marie/Mes cadrans/Jardin.SVG", GraphicFileType::Svg},
      {"cadran.pdf", GraphicFileType::Pdf},     {"cadran.Pdf", GraphicFileType::Pdf},
      {"cadran.png", GraphicFileType::Png},     {"cadran", GraphicFileType::Png},
      {"cadran.svg.png", GraphicFileType::Png}, {"plans.pdf/cadran", GraphicFileType::Png},
      {"cadran.svgz", GraphicFileType::Png},
  };
  for (const auto& c : cases) EXPECT_EQ(graphicFileType(c.name), c.type) << c.name;
}

TEST(GraphicFile, TheFilterOffersSvgAndPdfInTheWordingOfThePngFilter) {
  test::RecordingHost host;
  Dial dial(host);
  EXPECT_EQ(graphicSaveFilter(dial),
            "Graphique Helvor (*.png)|*.png|Graphique Helvor (*.svg)|*.svg|Graphique Helvor (*.pdf)|*.pdf");
  dial.catalog.setMessage(105, "Helvor drawing (*.PNG)|*.PNG");
  EXPECT_EQ(graphicSaveFilter(dial),
            "Helvor drawing (*.PNG)|*.PNG|Helvor drawing (*.svg)|*.svg|Helvor drawing (*.pdf)|*.pdf");
  // A wording without the extension still offers the two others.
  dial.catalog.setMessage(105, "Image|*.*");
  EXPECT_EQ(graphicSaveFilter(dial), "Image|*.*|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf");
}

TEST(GraphicFile, TheProposedNameIsTheDataFilesWithTheExportsExtension) {
  EXPECT_EQ(proposedExportName("/home/marie/Mes cadrans/Jardin.hvd", ".png"), "Jardin.png");
  EXPECT_EQ(proposedExportName("cadran.txt", ".dxf"), "cadran.dxf");
  EXPECT_EQ(proposedExportName("", ".png"), "");
}

}  // namespace
}  // namespace helvor
