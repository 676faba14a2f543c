// Writes the program's help file: the user's guide, kept as Markdown text in the repository, laid out on A4 pages
// of a PDF file with Qt's own text layout, so that the help needs nothing beyond what the program is built with.
// Usage: kvhelppdf <guide.md> <help.pdf>

#include <QFile>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>

namespace {

// The page's margins, wide enough for any printer that prints the help again.
constexpr double kMarginMillimetres = 20;

int fail(const char* message, const char* path)
{
    std::fprintf(stderr, "kvhelppdf: %s: %s\n", message, path);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvhelppdf <guide.md> <help.pdf>\n");
        return 2;
    }
    const char* guidePath = argv[1];
    const char* helpPath = argv[2];
    QGuiApplication application(argc, argv);
    QFile guide(QString::fromLocal8Bit(guidePath));
    if (!guide.open(QIODevice::ReadOnly))
        return fail(guide.errorString().toLocal8Bit().constData(), guidePath);
    const QString text = QString::fromUtf8(guide.readAll());
    QTextDocument document;
    document.setMarkdown(text);
    QPdfWriter writer(QString::fromLocal8Bit(helpPath));
    // The guide's first line is its "# Title": the viewer's window shows it.
    writer.setTitle(text.section('\n', 0, 0).remove(QRegularExpression("^#\\s*")).trimmed());
    writer.setCreator("Kelvane");
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                                               kMarginMillimetres),
                                     QPageLayout::Millimeter));
    document.print(&writer);
    if (QFile(QString::fromLocal8Bit(helpPath)).size() == 0)
        return fail("nothing was written", helpPath);
    return 0;
}
