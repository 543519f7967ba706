#pragma once

#include <QPlainTextEdit>

#include <cstddef>

namespace quorbit {

// The editor of pasted otpauth text: monospaced, at least 92 px high, inside a faint rounded
// outline (radius 8). A paste or drop inserts plain text only; one that would make the text
// longer than the import takes is refused as it arrives: laying out megabytes of text holds
// the window for seconds.
class UriTextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    // `maxBytes`: the most UTF-8 bytes the text may hold.
    explicit UriTextEditor(std::size_t maxBytes, QWidget* parent = nullptr);

    static constexpr int minimumEditorHeight = 92;
    QSize sizeHint() const override;

signals:
    void oversizedTextRefused();

protected:
    bool event(QEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool wouldExceedLimit(const QString& inserted) const;

    std::size_t maxBytes_;
};

}  // namespace quorbit
