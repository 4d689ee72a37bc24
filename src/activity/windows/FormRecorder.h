#pragma once

#include "BorderlessWindow.h"
#include "RecorderRecords.h"
#include "RecorderSettings.h"
#include "Services.h"

#include <QColor>
#include <QList>
#include <QTimer>
#include <array>
#include <functional>

class QPlainTextEdit;

namespace zentalo {

class ButtonTips;
class CheckList;
class ModuleHost;
class PictureButton;
class Recorder;
class RecorderPanel;

// The window of a recorder: the list of the run so far and the ten saved
// runs on eleven tabs, the recorder's switches and options, and the commands
// that copy and delete items. The recorder records whether the window shows
// or not; the window only shows it and hands it the user's changes. What
// the window of the window titles and that of the used files say and hold
// differently is given to this one as its Look and its two hooks.
class FormRecorder : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr QSize kSizeTwips{9000, 6000};
    static constexpr int kTipMs = 1000;
    // The tab of the run going on; tabs 1 to 10 show the saved runs.
    static constexpr int kCurrentRun = 0;
    static constexpr int kTabs = 11;

    // A command that deletes every item of one kind from the list shown.
    struct CategoryDeletion {
        QString caption; // on its key
        QString tip;
        QString question;
        bool (*matches)(const QString& item);
    };
    using OptionBox = RecorderSettings::OptionBox;
    // What one recorder's window says and holds beyond the common parts.
    struct Look {
        QString title;
        // "記録項目数：" before the count of the items shown.
        QString countCaption;
        // The caption over the last item recorded.
        QString lastCaption;
        // Asked before the auto-saved list replaces the current one, and
        // the restore key's tip, which stands this far left of the key.
        QString restoreQuestion;
        QString restoreTip;
        int restoreTipLeftTwips;
        QList<OptionBox> options;
        QList<CategoryDeletion> deletions;
    };

    // Shows `recorder`, which is loaded and outlives the window.
    FormRecorder(Services& services, ModuleHost& host, Recorder& recorder, Look look,
                 QWidget* parent = nullptr);
    ~FormRecorder() override;

    Recorder& recorder() const { return m_recorder; }
    // The tab shown: kCurrentRun or a saved run 1 to 10.
    int run() const { return m_run; }

    // A tab pressed.
    void selectRun(int run);
    // The list of the saved run shown, read from the store.
    void ListHyouji();
    // The tab shown held down, the others released.
    void JobImageHenkan();

    // The commands of the keys.
    void restoreAutoSave();
    void toggleRecording();
    void toggleSaving();
    void closeClicked();
    void copyAll();
    void copyTicked();
    void deleteAll();
    void deleteTicked();
    void deleteCategory(int which);
    void chooseBackColour();
    void chooseForeColour();

    // The information panel read anew: the view of the tab shown, the
    // resident window's colours and the note on what cannot be recorded.
    void refreshPanel();
    // What the preview over the restore key shows: the auto-saved list.
    QString previewText() const;
    // The preview timer's tick; public so that tests run it without waiting.
    void showPreview();
    // The tips and the preview hidden, their timers stopped.
    void hideTips();

    QColor listBack() const { return m_back; }
    QColor listFore() const { return m_fore; }
    bool saving() const { return m_saving; }

    // Controls.
    std::array<PictureButton*, kTabs> Tab{};
    PictureButton* RestoreButton = nullptr;
    PictureButton* RecordButton = nullptr;
    PictureButton* SaveButton = nullptr;
    PictureButton* FileButton = nullptr;
    PictureButton* HelpButton = nullptr;
    PictureButton* CloseButton = nullptr;
    PictureButton* CopyAllButton = nullptr;
    PictureButton* CopyTickedButton = nullptr;
    PictureButton* DeleteAllButton = nullptr;
    PictureButton* DeleteTickedButton = nullptr;
    QList<PictureButton*> CategoryButtons;
    PictureButton* BackColourButton = nullptr;
    PictureButton* ForeColourButton = nullptr;
    RecorderPanel* Panel = nullptr;
    // The status words, the option boxes and the reaction time.
    RecorderSettings* SettingsColumn = nullptr;
    CheckList* List1 = nullptr; // the current list
    CheckList* List2 = nullptr; // a saved run's list
    QPlainTextEdit* PreviewBox = nullptr;
    ButtonTips* Tips = nullptr;
    QTimer PreviewTimer;

signals:
    // Closed while not recording: the owner unloads the recorder (which
    // writes its working copy) and deletes the window, later (deleteLater):
    // the signal comes from within the close key's click.
    void unloadRequested();

protected:
    // A plain line on what the desktop keeps the recorder from seeing; empty
    // when it sees everything.
    virtual QString notice() const { return {}; }
    // An option box changed by the user, after its key was written.
    virtual void optionChanged(int index, bool on) {
        Q_UNUSED(index)
        Q_UNUSED(on)
    }

    Services& services() const { return m_services; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTopRow();
    void buildSecondRow();
    void buildLists();
    // Runs a change that writes the store; a store that refuses it is
    // reported and the change is left as far as it got.
    bool guarded(const std::function<void()>& change);
    bool confirm(const QString& question);

    // The current list brought up to date with the recorder: new items
    // appended, the whole list filled anew only after other changes.
    void recorderChanged();
    void syncCurrentList();
    void showRecording(bool on);
    void showSaving();
    void showCurrentView();
    void showHistoryView();
    void refreshCurrentCounts();
    void applyListColours();
    // The colour dialog of a colour key; the colour chosen is written to
    // `setting` and becomes `colour` of both lists.
    void chooseColour(PictureButton* key, const QString& setting, QColor& colour);
    void applyPanelColours();
    CheckList* shownList() const;
    QStringList shownItems() const;
    // Removes `rows` of the list shown, from the recorder or from the saved
    // run; the rows left keep their ticks.
    void removeRows(const QList<int>& rows);
    void copyText(const QStringList& items);

    Services& m_services;
    ModuleHost& m_host;
    Recorder& m_recorder;
    Look m_look;
    int m_run = kCurrentRun;
    // The saved run shown in List2.
    RecorderRecords::SavedRun m_saved;
    // The recorder's list as List1 shows it: at this revision.
    quint64 m_shownRevision = 0;
    // The window is changing the recorder's list itself and shows the change.
    bool m_changing = false;
    bool m_saving = true;
    double m_runStart = 0;
    QColor m_back;
    QColor m_fore;
};

} // namespace zentalo
