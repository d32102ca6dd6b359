#pragma once

#include "platform/report/ReportLayout.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace platform::report {

class Renderer;

// The report viewer control: a toolbar (print, export to PDF, zoom, pages)
// over a print preview of one report. It keeps the report it was given and
// pages it from the rows the report took; it never reads the database.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The report to show; the one shown before is released. A report whose
    // bands were already worked out passes them along.
    void setReportSource(std::shared_ptr<const ReportLayout> layout,
                         std::shared_ptr<const Renderer> rendered = {});
    std::shared_ptr<const ReportLayout> reportSource() const { return m_layout; }
    // Shows the report set as the source.
    void ViewReport();
    // Level 1 fits the page width; any other level is a percentage.
    void Zoom(int level);
    int pageCount() const;

    QPrintPreviewWidget* preview() const { return m_preview; }
    QToolBar* toolBar() const { return m_toolBar; }

    // How the toolbar's commands report a failure (the program's error report).
    void setErrorHandler(std::function<void(const std::exception&)> handler)
    {
        m_onError = std::move(handler);
    }

    // The toolbar's commands.
    void printReport();
    void exportReport();

private:
    void paintRequested(QPrinter* printer);
    void fail(const std::exception& e);

    QToolBar* m_toolBar = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::shared_ptr<const ReportLayout> m_layout;
    std::shared_ptr<const Renderer> m_rendered;
    std::function<void(const std::exception&)> m_onError;
};

} // namespace platform::report
