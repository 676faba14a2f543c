// Printing the graphic view: the document's title above the picture of the scene as the view shows it,
// one page, on the printer or into the PDF file the user chose.

#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Platform/App/CDocument.h"
#include "Platform/Ui/PromptService.h"

#include <Inventor/SoOffscreenRenderer.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/actions/SoGLRenderAction.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kelvane {

namespace {

constexpr char noPrinterText[] = "No printer is installed. Install a printer, or print to a PDF file.";
constexpr char printCaption[] = "Print";
constexpr char printFailedText[] = "The page could not be printed.";

// The page's top keeps this share of its height for the title.
constexpr double titleShare = 0.08;

} // namespace

void CLomarGraphicView::OnFilePrint()
{
    const std::string title = GetDocument() != nullptr ? GetDocument()->GetTitle() : std::string();
    platform::PromptService& prompts = platform::PromptService::current();
    const std::optional<platform::PrintTarget> target = prompts.printDialog(title);
    if (!target)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    if (!target->outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target->outputFile));
    } else if (QPrinterInfo::printerInfo(QString::fromStdString(target->printerName)).isNull()) {
        prompts.messageBox(noPrinterText, printCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    } else {
        printer.setPrinterName(QString::fromStdString(target->printerName));
    }
    if (!PrintPage(printer, title))
        prompts.messageBox(printFailedText, printCaption, MB_OK | MB_ICONEXCLAMATION);
}

bool CLomarGraphicView::PrintPage(QPrinter& printer, const std::string& title) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QRect titleArea(page.left(), page.top(), page.width(), static_cast<int>(page.height() * titleShare));
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(title));
    const QImage scene = SceneImage();
    if (!scene.isNull()) {
        const QRect pictureArea(page.left(), titleArea.bottom() + 1, page.width(), page.height() - titleArea.height());
        QRect picture(QPoint(), scene.size().scaled(pictureArea.size(), Qt::KeepAspectRatio));
        picture.moveCenter(pictureArea.center());
        painter.drawImage(picture, scene);
    }
    return painter.end();
}

// Drawn again off the screen at the size of the view, with its camera and background; empty without a viewer
// or when the graphics system has no room for it.
QImage CLomarGraphicView::SceneImage() const
{
    SoQtExaminerViewer* viewer = IvfGetViewer();
    if (viewer == nullptr || viewer->getSceneManager() == nullptr)
        return {};
    const SbViewportRegion& region = viewer->getViewportRegion();
    SoOffscreenRenderer renderer(region);
    renderer.setComponents(SoOffscreenRenderer::RGB);
    renderer.setBackgroundColor(viewer->getBackgroundColor());
    if (!renderer.render(viewer->getSceneManager()->getSceneGraph()))
        return {};
    const SbVec2s size = region.getViewportSizePixels();
    const QImage upsideDown(renderer.getBuffer(), size[0], size[1], size[0] * 3, QImage::Format_RGB888);
    return upsideDown.mirrored();
}

} // namespace kelvane
