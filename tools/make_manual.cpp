// Lays the help pages out as the user manual: every page of a help folder, in the order
// given, one after the other in a PDF of A4 pages with page numbers, through Qt's own PDF
// writer.  Run at build time:
//
//   make_manual OUT.pdf TITLE HTML_FOLDER page1.htm page2.htm ...

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

// The body of an HTML page, so that the pages can follow one another in one document.
QString pageBody(const QString& html) {
  static const QRegularExpression body(
      QStringLiteral("<body[^>]*>(.*)</body>"),
      QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = body.match(html);
  return match.hasMatch() ? match.captured(1) : html;
}

// A help page made ready for paper: the way back to the contents goes, links between
// pages keep their text only, and figures and tables take forms the layout knows.
QString forPaper(QString html) {
  static const QRegularExpression backToContents(QStringLiteral("<p><a href=\"som.htm\">[^<]*</a></p>"));
  static const QRegularExpression link(QStringLiteral("<a\\s[^>]*>|</a>"),
                                       QRegularExpression::CaseInsensitiveOption);
  html.remove(backToContents).remove(link);
  html.replace(QStringLiteral("<figure>"), QStringLiteral("<div align=\"center\">"));
  html.replace(QStringLiteral("</figure>"), QStringLiteral("</div>"));
  html.replace(QStringLiteral("<figcaption>"), QStringLiteral("<p align=\"center\"><i>"));
  html.replace(QStringLiteral("</figcaption>"), QStringLiteral("</i></p>"));
  html.replace(QStringLiteral("<table>"),
               QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"));
  return html;
}

// The first figure of a page that is not beside it, or an empty text.  A missing figure
// is an error of the build: the text layout would wait on it for ever.
QString missingFigure(const QString& html, const QString& folder) {
  static const QRegularExpression image(QStringLiteral("<img\\s[^>]*src=\"([^\"]+)\""),
                                        QRegularExpression::CaseInsensitiveOption);
  for (QRegularExpressionMatchIterator it = image.globalMatch(html); it.hasNext();) {
    const QString file = it.next().captured(1);
    if (!QFileInfo::exists(folder + QLatin1Char('/') + file)) return file;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: make_manual OUT.pdf TITLE HTML_FOLDER PAGE...\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString title = QString::fromUtf8(argv[2]);
  const QString folder = QString::fromLocal8Bit(argv[3]);

  QString html = QStringLiteral(
      "<html><head><style>"
      "body { font-family: 'Liberation Sans'; font-size: 10pt; }"
      "h1 { font-size: 16pt; color: #1f3f7a; }"
      "h2 { font-size: 12pt; color: #1f3f7a; }"
      "td, th { padding: 3px; }"
      ".page { page-break-before: always; }"
      "</style></head><body>");
  html += QStringLiteral("<h1 style='font-size: 26pt;'>%1</h1>").arg(title.toHtmlEscaped());
  for (int i = 4; i < argc; ++i) {
    QFile page(folder + QLatin1Char('/') + QString::fromLocal8Bit(argv[i]));
    if (!page.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "make_manual: cannot read %s\n", qPrintable(page.fileName()));
      return 1;
    }
    const QString body = pageBody(QString::fromUtf8(page.readAll()));
    if (const QString figure = missingFigure(body, folder); !figure.isEmpty()) {
      std::fprintf(stderr, "make_manual: %s shows %s, which is not in %s\n", argv[i], qPrintable(figure),
                   qPrintable(folder));
      return 1;
    }
    html += QStringLiteral("<div class='page'>") + forPaper(body) + QStringLiteral("</div>");
  }
  html += QStringLiteral("</body></html>");

  QPdfWriter writer(out);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("Helvor"));
  writer.setResolution(300);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                   QPageLayout::Millimeter));
  QTextDocument document;
  // Figures are found beside the pages.
  document.setMetaInformation(
      QTextDocument::DocumentUrl,
      QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath() + QLatin1Char('/')).toString());
  document.setHtml(html);
  document.print(&writer);
  if (!QFileInfo::exists(out)) {
    std::fprintf(stderr, "make_manual: cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}
