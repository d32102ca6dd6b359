/*
 * Shows one picture or PDF file in a widget whose stacked page flips between a blank, a
 * PictureView and a QPdfView. The Display methods first clear everything through CloseDocument,
 * then load the file and set the shared state (kind, file, page, fit) that showPage reads to fill
 * and raise the matching widget. Paging and the fit zoom change that state and call showPage
 * again. Pictures are held as decoded images, one per frame, while PDF pages stay in the
 * QPdfDocument and are rendered only for printing.
 */
#include "platform/DocumentViewer.h"

#include "platform/FileDialogs.h"
#include "platform/Printers.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

// Draws one picture, whole and centred when fitted, else at its own size from the top left.
class PictureView : public QWidget {
public:
    using QWidget::QWidget;

    void setImage(const QImage& image, bool fit)
    {
        m_image = image;
        m_fit = fit;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        if (m_image.isNull())
            return;
        QRect target(QPoint(0, 0), m_image.size());
        // Fitting scales by the smaller ratio and centres: a 400×200 picture in a 200×200 view
        // draws 200×100 at (0, 50).
        if (m_fit) {
            const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatio);
            target = QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_image);
    }

private:
    QImage m_image;
    bool m_fit = false;
};

namespace {
bool isPdfFile(const QString& path)
{
    QFile f(path);
    // Only the first five bytes are compared, so any file opening with the PDF header counts,
    // whatever its extension.
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}
} // namespace

DocumentViewer::DocumentViewer(QWidget* parent)
    : QWidget(parent)
{
    // The pages get no parent here; adding them to the stack gives it ownership, while the
    // document is owned by the viewer.
    m_stack = new QStackedWidget(this);
    m_blank = new QWidget;
    m_blank->setAutoFillBackground(true);
    m_blank->setBackgroundRole(QPalette::Base);
    m_picture = new PictureView;
    m_pdf = new QPdfDocument(this);
    m_pdfView = new QPdfView;
    m_pdfView->setPageMode(QPdfView::PageMode::SinglePage);
    // Drops go to the viewer itself, whichever page shows.
    m_pdfView->setAcceptDrops(false);
    m_pdfView->viewport()->setAcceptDrops(false);
    m_stack->addWidget(m_blank);
    m_stack->addWidget(m_picture);
    m_stack->addWidget(m_pdfView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    setMinimumSize(80, 80);
}

DocumentViewer::~DocumentViewer() = default;

void DocumentViewer::DisplayFromFile(const QString& path)
{
    // Clearing first means a throw below leaves the viewer showing nothing, and it also resets the
    // fit.
    CloseDocument();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    std::vector<QImage> pages;
    // A reader that reports no count still gets one read; a later frame that cannot be reached or
    // decoded ends the list with the frames read so far.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToNextImage())
            break;
        QImage image = reader.read();
        if (image.isNull()) {
            if (pages.empty() && isPdfFile(path)) {
                // A PDF file under a picture's type still shows.
                DisplayFromPdfFile(path);
                return;
            }
            if (pages.empty())
                throw ViewerError(
                    QStringLiteral("The picture %1 cannot be shown: %2").arg(path, reader.errorString()));
            break;
        }
        pages.push_back(std::move(image));
    }
    m_pages = std::move(pages);
    m_kind = Kind::Picture;
    m_file = path;
    m_page = 0;
    showPage();
}

void DocumentViewer::DisplayFromPdfFile(const QString& path)
{
    CloseDocument();
    const QPdfDocument::Error error = m_pdf->load(path);
    // A PDF with no pages is refused like an unreadable one, and closed so the viewer stays empty.
    if (error != QPdfDocument::Error::None || m_pdf->pageCount() < 1) {
        m_pdf->close();
        throw ViewerError(QStringLiteral("The PDF file %1 cannot be shown.").arg(path));
    }
    m_pdfView->setDocument(m_pdf);
    m_kind = Kind::Pdf;
    m_file = path;
    m_page = 0;
    showPage();
}

void DocumentViewer::ZoomFitToView()
{
    m_fit = true;
    showPage();
}

void DocumentViewer::fitPdfPage()
{
    const QSizeF points = m_pdf->pagePointSize(m_page);
    if (!m_fit || points.isEmpty())
        return;
    // The view draws a page at its size in points times the screen's dots per
    // point and the zoom factor; the factor that fits the whole page is set here.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Points are 1/72 inch: at 96 dots per inch a point is 1.333 dots, so a 612×792-point page in
    // 600×800 of room gets min(600/816, 800/1056) = 0.735.
    const qreal dotsPerPoint = (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
    const QMargins margins = m_pdfView->documentMargins();
    // The page spacing is kept free too, or a scroll bar would appear for it.
    const QSize room = m_pdfView->contentsRect().size().shrunkBy(margins) -
                       QSize(m_pdfView->pageSpacing(), m_pdfView->pageSpacing());
    const qreal zoom = std::min(room.width() / (points.width() * dotsPerPoint),
                                room.height() / (points.height() * dotsPerPoint));
    m_pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    // The floor keeps the factor positive when the room shrinks to nothing or below.
    m_pdfView->setZoomFactor(std::max(zoom, 0.01));
}

void DocumentViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Pictures refit by themselves in paintEvent; a PDF's zoom is a fixed factor and must be
    // recomputed for the new size.
    if (m_kind == Kind::Pdf)
        fitPdfPage();
}

void DocumentViewer::CloseDocument()
{
    m_kind = Kind::None;
    m_file.clear();
    m_page = 0;
    // The fit is cleared with each document, so ZoomFitToView must be called again after every
    // Display call.
    m_fit = false;
    m_pages.clear();
    m_picture->setImage(QImage(), false);
    m_pdfView->setDocument(nullptr);
    m_pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    m_pdf->close();
    m_stack->setCurrentWidget(m_blank);
}

int DocumentViewer::pageCount() const
{
    switch (m_kind) {
    case Kind::Picture:
        return int(m_pages.size());
    case Kind::Pdf:
        return m_pdf->pageCount();
    case Kind::None:
        break;
    }
    return 0;
}

void DocumentViewer::DisplayNextPage()
{
    // pageCount is 0 while empty, so no page is passed.
    if (m_page + 1 < pageCount()) {
        ++m_page;
        showPage();
    }
}

void DocumentViewer::DisplayPreviousPage()
{
    if (!isEmpty() && m_page > 0) {
        --m_page;
        showPage();
    }
}

QImage DocumentViewer::currentPicture() const
{
    // m_page stays below the frame count while a picture shows, so the index holds.
    return m_kind == Kind::Picture ? m_pages[size_t(m_page)] : QImage();
}

void DocumentViewer::showPage()
{
    switch (m_kind) {
    case Kind::None:
        m_stack->setCurrentWidget(m_blank);
        break;
    case Kind::Picture:
        m_picture->setImage(m_pages[size_t(m_page)], m_fit);
        m_stack->setCurrentWidget(m_picture);
        break;
    case Kind::Pdf:
        fitPdfPage();
        m_pdfView->pageNavigator()->jump(m_page, QPointF(), 0);
        m_stack->setCurrentWidget(m_pdfView);
        break;
    }
}

void DocumentViewer::PrintDocument()
{
    if (isEmpty())
        return;
    const QString choice = choosePrinter(QString());
    if (choice.isEmpty())
        return;
    const std::unique_ptr<QPrinter> printer = printerForChoice(choice);
    printer->setDocName(QFileInfo(m_file).fileName());
    printTo(*printer);
}

void DocumentViewer::printTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw ViewerError(QStringLiteral("The printer cannot print %1.").arg(m_file));
    const QRect page = painter.viewport();
    const int count = pageCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            printer.newPage();
        QImage image;
        if (m_kind == Kind::Pdf) {
            // Rendered at no more than 300 dots per inch, then scaled to the paper.
            const qreal dpi = std::min(printer.resolution(), 300);
            const QSize pixels = (m_pdf->pagePointSize(i) * dpi / 72.0).toSize();
            image = m_pdf->render(i, pixels);
        } else {
            image = m_pages[size_t(i)];
        }
        // A page that renders to nothing leaves its sheet blank rather than ending the job, since
        // newPage already ran.
        if (image.isNull())
            continue;
        const QSize scaled = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        // Scaled with its aspect kept and placed at the top left, not centred.
        painter.drawImage(QRect(page.topLeft(), scaled), image);
    }
    painter.end();
}

namespace {
QString droppedFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    // The first local file among the dropped URLs wins; remote URLs are passed over.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}
} // namespace

void DocumentViewer::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and move both accept only while a local file is carried, so other drags show as
    // refused.
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DocumentViewer::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void DocumentViewer::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The viewer does not open the file; whoever handles the signal decides.
    emit fileDropped(path);
}

} // namespace platform
