#pragma once
#include <QWidget>

class QPlainTextEdit;

// A window that shows a text file to read: its text (UTF-8), read-only and scrollable, the window
// titled with the file's name. It needs no other program, so it opens wherever the program runs.
class TextWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own that goes with `owner`.
    explicit TextWindow(QWidget* owner);

    // Reads the file into the window and titles it; false, with the window as it was, when the
    // file cannot be read.
    bool showFile(const QString& path);
    const QPlainTextEdit& text() const { return *m_text; }

private:
    void placeOverOwner();

    QPlainTextEdit* m_text;
};
