#pragma once

#include <QString>

#include "domain/AppLanguage.h"
#include "domain/DamagedFile.h"
#include "ui/kit/GlassPanel.h"

class QLabel;
class QPushButton;

namespace quorbit {

// Takes the place of the panel's content while the account list is there but cannot be read:
// which file, where, what is wrong with it, that the secrets are safe, and the two ways on.
class DamagedListView : public GlassPanel {
    Q_OBJECT
public:
    explicit DamagedListView(QWidget* parent = nullptr);

    void setFile(const DamagedFile& file, AppLanguage language);
    QPushButton* restoreButton() const noexcept { return restore_; }

    // What is wrong with the file, in the interface language.
    static QString problemText(const DamagedFile& file, AppLanguage language);

signals:
    void restoreRequested();
    void startFreshRequested();

private:
    QLabel* title_;
    QLabel* problem_;
    QLabel* path_;
    QLabel* safety_;
    QPushButton* restore_;
    QPushButton* startFresh_;
};

}  // namespace quorbit
