// The history window's text commands: the frame every command of the menu
// "クリップボード変換" runs in, and the sort panel.

#include "ClipCommandRunner.h"
#include "ClipHistory.h"
#include "ClipRecorder.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "FormClip.h"
#include "FormMessege.h"
#include "Twips.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace zentalo {

namespace {

// The panel lies over the list and the text box while it shows.
constexpr QRect kSortPanelRect{4305, 3255, 2325, 2220};

} // namespace

void FormClip::buildSortPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    panel->setGeometry(twips::rect(kSortPanelRect));
    panel->setFont(fonts::gothic(9));
    SortPanel = panel;

    const auto frame = [panel](int top, const QString& caption, const QString& first,
                               const QString& second) {
        auto* box = new QGroupBox(caption, panel);
        box->setGeometry(twips::rect(105, top, 2115, 780));
        auto* a = new QRadioButton(first, box);
        a->setGeometry(twips::rect(150, 255, 1900, 240));
        auto* b = new QRadioButton(second, box);
        b->setGeometry(twips::rect(150, 495, 1900, 240));
        return std::pair{a, b};
    };
    std::tie(SortAscending, SortDescending) = frame(
        90, QStringLiteral("順序"), QStringLiteral("昇順（A→Z）"), QStringLiteral("降順（Z→A）"));
    std::tie(CaseSensitive, CaseInsensitive) = frame(
        945, QStringLiteral("大文字/小文字の区別"), QStringLiteral("あり"), QStringLiteral("なし"));
    SortAscending->setChecked(true);
    CaseInsensitive->setChecked(true);

    SortRun = new QPushButton(QStringLiteral("実行"), panel);
    SortRun->setGeometry(twips::rect(105, 1800, 1005, 330));
    SortCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), panel);
    SortCancel->setGeometry(twips::rect(1215, 1800, 1005, 330));
    connect(SortRun, &QPushButton::clicked, this, &FormClip::runSort);
    connect(SortCancel, &QPushButton::clicked, this, &FormClip::hideSortPanel);
    panel->hide();
}

void FormClip::showSortPanel(const textcommands::Command& sort) {
    m_sort = &sort;
    SortPanel->show();
    SortPanel->raise();
}

void FormClip::hideSortPanel() {
    SortPanel->hide();
}

bool FormClip::sortPanelShown() const {
    return SortPanel->isVisible();
}

void FormClip::runSort() {
    hideSortPanel();
    if (m_sort) {
        textcommands::Arguments arguments;
        arguments.descending = SortDescending->isChecked();
        arguments.caseSensitive = CaseSensitive->isChecked();
        runCommand(*m_sort, arguments);
    }
    List1->setFocus();
}

void FormClip::chooseCommand(const textcommands::Command& command) {
    if (command.sortPanel)
        showSortPanel(command);
    else
        runCommand(command);
}

bool FormClip::commandRunning() const {
    return m_runner->running();
}

// The frame of every command: the probe, the limits, the prompts, the work
// off the window's thread, then the row to the top and the result on the
// clipboard. The recorder takes the source for the last text it knows, so
// the capture that follows adds the result above the source row, unless it
// is empty or the source itself.
void FormClip::runCommand(const textcommands::Command& command,
                          const textcommands::Arguments& arguments) {
    if (commandRunning())
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    m_recorder.clearClipboard();
    const int slot = history().slot(row);
    const QString source = history().entry(row).text;

    const QString refusal = textcommands::refusal(command, source);
    if (!refusal.isEmpty()) {
        m_services.dialogs.message(this, {refusal, QString(), Dialogs::Icon::None,
                                          Dialogs::Buttons::Ok, Dialogs::Answer::Ok, false});
        return;
    }
    textcommands::Arguments given = arguments;
    if (!command.prompts.isEmpty()) {
        given.answers.clear();
        for (const QString& prompt : command.prompts) {
            const std::optional<QString> answer =
                m_services.dialogs.input(this, prompt, command.title);
            if (!answer || answer->isEmpty())
                return;
            given.answers << *answer;
        }
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    if (command.busyWindow) {
        m_busy = std::make_unique<FormMessege>(this);
        m_busy->show();
    }
    m_runner->start(command.run, source, given,
                    [this, command, slot, source](const textcommands::Outcome& outcome) {
                        commandDone(command, slot, source, outcome);
                    });
}

void FormClip::commandDone(const textcommands::Command& command, int slot, const QString& source,
                           const textcommands::Outcome& outcome) {
    endBusy();
    if (outcome.stopped()) {
        m_services.dialogs.message(this, {outcome.message, command.title, Dialogs::Icon::None,
                                          Dialogs::Buttons::Ok, Dialogs::Answer::Ok, false});
        return;
    }
    // A capture or a change by the user while the command ran may have
    // moved the source row; one that went leaves the result to the
    // clipboard and the capture alone.
    const int row = findRow(slot, source);
    if (row >= 0)
        moveRowToTop(row);
    m_recorder.copyToClipboard(outcome.result, source);
}

int FormClip::findRow(int slot, const QString& text) const {
    const ClipHistory& h = history();
    for (int row = 0; row < h.rows(); ++row) {
        if (h.slot(row) == slot && h.entry(row).text == text)
            return row;
    }
    return -1;
}

void FormClip::endBusy() {
    m_busy.reset();
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
}

} // namespace zentalo
