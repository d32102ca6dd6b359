#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <vector>

class QPdfDocument;
class QPdfView;
class QPrinter;
class QStackedWidget;

namespace platform {

class PictureView;

// A file the viewer cannot show; the text names the file and the reason.
class ViewerError : public std::runtime_error {
public:
    explicit ViewerError(const QString& text)
        : std::runtime_error(text.toStdString())
    {}
};

// Shows one document at a time: a picture (every page of a multi-page TIFF)
// or a PDF file, one page at a time. Prints what it shows and reports a local
// file dropped onto it (while it accepts drops).
class DocumentViewer : public QWidget {
    Q_OBJECT

public:
    enum class Kind { None, Picture, Pdf };

    explicit DocumentViewer(QWidget* parent = nullptr);
    ~DocumentViewer() override;

    // Shows the picture at `path` from its first page. A file that cannot be
    // read throws ViewerError and leaves the viewer showing nothing.
    void DisplayFromFile(const QString& path);
    // The same for a PDF file.
    void DisplayFromPdfFile(const QString& path);
    // Fits the whole page of the shown document into the view.
    void ZoomFitToView();
    // Shows nothing.
    void CloseDocument();
    // Page forward and back; nothing beyond the first or last page, nor while empty.
    void DisplayNextPage();
    void DisplayPreviousPage();
    // Asks for a printer through the printer service and prints every page
    // of the PDF file, or the picture's pages scaled to the paper. Nothing
    // happens while the viewer is empty or when the choice is cancelled.
    // Throws ViewerError when printing fails.
    void PrintDocument();

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::None; }
    QString fileName() const { return m_file; }
    int pageCount() const;
    int currentPage() const { return isEmpty() ? 0 : m_page + 1; } // 1-based; 0 when empty
    bool fitsToView() const { return m_fit; }
    // The picture's current page (a null image for a PDF or nothing).
    QImage currentPicture() const;
    QPdfDocument* pdfDocument() const { return m_pdf; }

signals:
    // A local file was dropped onto the viewer.
    void fileDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage();
    void fitPdfPage();
    void printTo(QPrinter& printer);

    QStackedWidget* m_stack = nullptr;
    QWidget* m_blank = nullptr;
    PictureView* m_picture = nullptr;
    QPdfView* m_pdfView = nullptr;
    QPdfDocument* m_pdf = nullptr;
    std::vector<QImage> m_pages;
    Kind m_kind = Kind::None;
    QString m_file;
    int m_page = 0;
    bool m_fit = false;
};

} // namespace platform
