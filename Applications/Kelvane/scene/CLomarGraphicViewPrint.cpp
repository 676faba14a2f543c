// Printing the graphic view: the document's title above the picture of the scene as the view shows it,
// one page, on the printer or into the PDF file the user chose, or in a preview; and the same picture copied.

#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Platform/App/CDocument.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/SoOffscreenRenderer.h>
#include <Inventor/actions/SoGLRenderAction.h>

#include <QClipboard>
#include <QGLWidget>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kelvane {

namespace {

constexpr char noPrinterText[] = "No printer is installed. Install a printer, or print to a PDF file.";
constexpr char printCaption[] = "Print";
constexpr char printFailedText[] = "The page could not be printed.";
constexpr char copyCaption[] = "Copy";
constexpr char copyFailedText[] = "The view could not be copied: the graphics system could not draw it again.";
constexpr char copiedText[] = "The view is on the clipboard as a picture of %d x %d pixels.";

// The page's top keeps this share of its height for the title.
constexpr double titleShare = 0.08;

} // namespace

void CLomarGraphicView::OnFilePrint()
{
    const std::string title = GetDocument() != nullptr ? GetDocument()->GetTitle() : std::string();
    if (const std::optional<platform::PrintTarget> target = platform::PromptService::current().printDialog(title))
        PrintTo(*target, title);
}

// Without a default printer the print dialog asks, which offers a PDF file when no printer is installed.
void CLomarGraphicView::OnFilePrintDirect()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        OnFilePrint();
        return;
    }
    const std::string title = GetDocument() != nullptr ? GetDocument()->GetTitle() : std::string();
    PrintTo(platform::PrintTarget{.printerName = printer.printerName().toStdString(), .outputFile = std::string()},
            title);
}

// The preview keeps its own window, so that the view stays usable beside it; it prints from its own button.
void CLomarGraphicView::OnFilePrintPreview()
{
    const std::string title = GetDocument() != nullptr ? GetDocument()->GetTitle() : std::string();
    auto* preview = new QPrintPreviewDialog(this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QString::fromStdString(title));
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, this, [this, title](QPrinter* printer) {
        if (!PrintPage(*printer, title))
            platform::PromptService::current().messageBox(printFailedText, printCaption, MB_OK | MB_ICONEXCLAMATION);
    });
    preview->show();
}

void CLomarGraphicView::PrintTo(const platform::PrintTarget& target, const std::string& title)
{
    platform::PromptService& prompts = platform::PromptService::current();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    if (!target.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target.outputFile));
    } else if (QPrinterInfo::printerInfo(QString::fromStdString(target.printerName)).isNull()) {
        prompts.messageBox(noPrinterText, printCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    } else {
        printer.setPrinterName(QString::fromStdString(target.printerName));
    }
    if (!PrintPage(printer, title))
        prompts.messageBox(printFailedText, printCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The framework copied the picture the viewer shows; the same picture is drawn again here at the view's size.
// Nothing else shows that the copy was made: the status bar says so.
void CLomarGraphicView::CopyViewImage()
{
    const QImage scene = SceneImage();
    if (scene.isNull()) {
        platform::PromptService::current().messageBox(copyFailedText, copyCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QGuiApplication::clipboard()->setImage(scene);
    if (m_frameLink.statusText)
        m_frameLink.statusText(platform::NumberText::format(copiedText, scene.width(), scene.height()));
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

// Drawn again off the screen at the size of the view, with its camera and background. Some displays (a virtual
// X server among them) give the off-screen renderer no drawing context: the view's own window then draws once
// more and is read back. Empty without a viewer.
QImage CLomarGraphicView::SceneImage() const
{
    SoQtExaminerViewer* viewer = IvfGetViewer();
    if (viewer == nullptr || viewer->getSceneManager() == nullptr)
        return {};
    const SbViewportRegion& region = viewer->getViewportRegion();
    SoOffscreenRenderer renderer(region);
    renderer.setComponents(SoOffscreenRenderer::RGB);
    renderer.setBackgroundColor(viewer->getBackgroundColor());
    if (renderer.render(viewer->getSceneManager()->getSceneGraph())) {
        const SbVec2s size = region.getViewportSizePixels();
        const QImage upsideDown(renderer.getBuffer(), size[0], size[1], size[0] * 3, QImage::Format_RGB888);
        return upsideDown.mirrored();
    }
    auto* window = qobject_cast<QGLWidget*>(viewer->getGLWidget());
    if (window == nullptr)
        return {};
    viewer->render();
    return window->grabFrameBuffer();
}

} // namespace kelvane
