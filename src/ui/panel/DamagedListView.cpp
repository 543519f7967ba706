/*
 * Shows a warning card for an account-list file that could not be used: a symbol, a title, the
 * cause, the file's path and a reassurance, with two buttons stacked beneath. setFile fills every
 * text from a DamagedFile and a language. problemText chooses the cause's wording from the problem
 * kind and, for a file that did not parse, from the byte offset. The card acts on nothing itself;
 * its buttons only re-emit as restoreRequested and startFreshRequested for the owner to handle.
 */
#include "ui/panel/DamagedListView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ObjectNames.h"
#include "ui/kit/LocalizedText.h"
#include "ui/kit/ProminentButton.h"
#include "ui/kit/StyledLabel.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/Typography.h"

namespace quorbit {
namespace {

// A long path breaks after its slashes rather than running out of the card.
QString breakableAtSlashes(const QString& path) {
    // The copy is needed because replace changes the string in place. Each slash gets a zero-width
    // space after it, which lets word wrap break there without any visible mark.
    QString text = path;
    return text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

}  // namespace

DamagedListView::DamagedListView(QWidget* parent)
    : GlassPanel(cardRadius, parent), title_(new QLabel),
      problem_(new StyledLabel(TextStyle::callout, StyledLabel::Tone::secondary)),
      path_(new StyledLabel(TextStyle::footnote, StyledLabel::Tone::secondary)),
      safety_(new StyledLabel(TextStyle::callout, StyledLabel::Tone::secondary)), restore_(new ProminentButton),
      startFresh_(new QPushButton) {
    setObjectName(objectnames::panel::damagedList);
    problem_->setObjectName(objectnames::panel::damagedListProblem);
    path_->setObjectName(objectnames::panel::damagedListPath);
    restore_->setObjectName(objectnames::panel::damagedListRestore);
    startFresh_->setObjectName(objectnames::panel::damagedListStartFresh);

    title_->setFont(Typography::font(TextStyle::title3, QFont::DemiBold));
    title_->setTextFormat(Qt::PlainText);
    // All four texts wrap and centre, so a long translation or path grows the card downward
    // instead of widening it.
    for (QLabel* label : {title_, problem_, path_, safety_}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
    }

    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(title_);
    texts->addWidget(problem_);
    texts->addWidget(path_);
    texts->addWidget(safety_);

    // There are no top or bottom margins because the stretches before and after the group centre
    // it vertically.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 0, 22, 0);
    layout->setSpacing(16);
    layout->addStretch();
    layout->addWidget(new SymbolView(QStringLiteral("exclamationmark.triangle"), 40, &Palette::orange), 0,
                      Qt::AlignHCenter);
    layout->addLayout(texts);
    // Two ways on, one above the other and equally wide, the restore first.
    auto* actions = new QVBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(restore_);
    actions->addWidget(startFresh_);
    layout->addLayout(actions);
    layout->addStretch();

    connect(restore_, &QPushButton::clicked, this, &DamagedListView::restoreRequested);
    connect(startFresh_, &QPushButton::clicked, this, &DamagedListView::startFreshRequested);
}

// The constructor sets no text, so this must run before the card is shown. It rewrites every text
// on each call, which is also how a language change is applied.
void DamagedListView::setFile(const DamagedFile& file, AppLanguage language) {
    title_->setText(localized(language, "The account list cannot be read", "Список аккаунтов не читается"));
    problem_->setText(problemText(file, language));
    // The full path is shown here, while problemText names only the file.
    path_->setText(breakableAtSlashes(QString::fromStdString(file.path.string())));
    safety_->setText(localized(language,
                               "Your secrets are safe in the system keyring, and nothing was written over this file. "
                               "Restore a backup, or keep the file aside and start a new list.",
                               "Секреты в безопасности в системной связке ключей, и поверх этого файла ничего не "
                               "записано. Восстановите резервную копию или отложите файл и начните новый список."));
    restore_->setText(localized(language, "Restore from Backup…", "Восстановить из копии…"));
    startFresh_->setText(localized(language, "Set Aside and Start New List", "Отложить и начать новый список"));
}

// The checks run in order: not a file, then unreadable with the read error's message, then a file
// that was read but gave no list. In that last case, the wording depends on whether a byte offset
// is known; for example, byte 120 ends the message with "at byte 120".
QString DamagedListView::problemText(const DamagedFile& file, AppLanguage language) {
    const QString name = QString::fromStdString(file.path.filename().string());
    if (file.problem == DamagedFile::Problem::notAFile) {
        return localized(language, "\"%1\" is not a file: a folder or something else is in its place.",
                         "«%1» — не файл: на его месте папка или что-то другое.")
            .arg(name);
    }
    if (file.problem == DamagedFile::Problem::unreadable) {
        return localized(language, "\"%1\" cannot be read: %2.", "Файл «%1» не читается: %2.")
            .arg(name, QString::fromStdString(file.readError.message()));
    }
    // With no byte offset there is no position to report, so the message only says the content is
    // not a readable list.
    if (!file.byte) {
        return localized(language, "\"%1\" does not hold a list of accounts that Quorbit can read.",
                         "В файле «%1» нет списка аккаунтов, который Quorbit может прочитать.")
            .arg(name);
    }
    return localized(language, "\"%1\" is damaged: its text stops being valid JSON at byte %2.",
                     "Файл «%1» повреждён: текст перестаёт быть корректным JSON на байте: %2.")
        .arg(name, QString::number(*file.byte));
}

}  // namespace quorbit
