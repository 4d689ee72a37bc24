#pragma once

#include "BorderlessWindow.h"
#include "ClipCapture.h"
#include "Services.h"
#include "TextCommands.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace zentalo {

class ClipCommandRunner;
class ClipOption;
class FormMessege;
class ClipRecorder;
class ClipHistory;
class ModuleHost;
class PictureButton;

// The clipboard history window: the entries in a list, the selected one's
// text and details, the keys that put an entry back on the clipboard, quote,
// reorder, delete or open it, and the settings panel of the history. The
// recorder captures whether the window shows or not; closing the window only
// hides it. The window never writes the history to disk itself: the
// recorder does that as the history changes.
class FormClip : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 37;
    static constexpr int kWidthWithPanel = 9000;
    static constexpr int kWidthWithoutPanel = 7200;
    static constexpr int kHeightWithDetails = 7215;
    static constexpr int kHeightWithoutDetails = 6000;

    // List_Text
    enum class Layout { Both = 0, ListOnly = 1, TextOnly = 2 };
    // Where a delete came from: the toolbar's keys and the list's menu reset
    // the details with slightly different captions.
    enum class From { Toolbar, Menu };
    // The quoted copy: the toolbar key's left ("> ") and right (">")
    // button, and the menu entry ("> ", always ending in a line break).
    enum class Quote { Left, Right, Menu };
    enum class Colour { ListFore, ListBack, TextFore, TextBack };

    // Shows the history of `recorder`, which is loaded and outlives the window.
    FormClip(Services& services, ModuleHost& host, ClipRecorder& recorder,
             QWidget* parent = nullptr);
    ~FormClip() override;

    // The selected row, -1 for none.
    int selectedRow() const;
    void selectRow(int row);

    // The commands of the keys and the list's menu. Those that act on an
    // entry act on the selected row and do nothing without one.
    void copySelected();
    void clearClipboard();
    void quotedCopy(Quote form);
    void moveToTop();
    void moveUp();
    void moveDown();
    void deleteSelected(From from);
    void deleteAll(From from);
    void openWithApplication();
    // Hides the window; capture goes on.
    void closeWindow();
    // Asks the owner to save and release the history (see releaseRequested).
    void release(bool stationed);
    void showHelp();
    void popUpConversions();

    // The text commands of the menu "クリップボード変換". A command chosen
    // there runs on the selected row, the sort asks through its panel
    // first. A command runs off the window's thread and its result reaches
    // the clipboard when it is done; a command asked for meanwhile is
    // ignored.
    void chooseCommand(const textcommands::Command& command);
    void runCommand(const textcommands::Command& command,
                    const textcommands::Arguments& arguments = {});
    bool commandRunning() const;

    // The sort panel over the list.
    void showSortPanel(const textcommands::Command& sort);
    void hideSortPanel();
    bool sortPanelShown() const;
    // "実行": the sort with the panel's options.
    void runSort();

    // The settings panel and the details area.
    void togglePanel();
    void toggleDetails();
    bool panelShown() const { return m_panelShown; }
    bool detailsShown() const { return m_detailsShown; }

    // The options; each writes its key at once and applies it.
    void setCapturing(bool on);
    void setSizeLimit(bool on);
    void setSavesHistory(bool on);
    void setLargeFont(bool on);
    void setLayoutOption(Layout layout);
    void chooseColour(Colour which);
    // The scroll bars of the panel, as if the user moved them.
    void setGetNum(int limit);
    void setNewLineIndex(int index);

    bool largeFont() const { return m_largeFont; }
    Layout layoutOption() const { return m_layout; }
    QColor colour(Colour which) const { return m_colours.at(int(which)); }
    clipcapture::SizeIcon sizeIconShown() const { return m_icon; }
    // The hint line's text for a key, as shown while the pointer is over it.
    QString hintOf(QWidget* key) const { return m_hints.value(key); }

    // Writes the window's position (the unload does it too).
    void savePosition();

    // Toolbar, left to right.
    PictureButton* CopyButton = nullptr;
    PictureButton* QuoteButton = nullptr;
    PictureButton* ConvertButton = nullptr;
    PictureButton* ToTopButton = nullptr;
    PictureButton* UpButton = nullptr;
    PictureButton* DownButton = nullptr;
    PictureButton* DeleteButton = nullptr;
    PictureButton* DeleteAllButton = nullptr;
    PictureButton* OpenButton = nullptr;
    PictureButton* CloseButton = nullptr;
    PictureButton* ReleaseButton = nullptr;
    PictureButton* HelpButton = nullptr;
    PictureButton* PanelButton = nullptr;
    PictureButton* DetailsButton = nullptr;

    QListView* List1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;

    // The details area.
    QWidget* DetailsFrame = nullptr;
    QLabel* StampLabel = nullptr;
    QLabel* SourceLabel = nullptr;
    QLabel* SizeLabel = nullptr;
    QLabel* LinesLabel = nullptr;
    QLabel* TotalLabel = nullptr;
    QLabel* RealLabel = nullptr;
    QLabel* HalfSpaceLabel = nullptr;
    QLabel* FullSpaceLabel = nullptr;
    QLabel* TabLabel = nullptr;

    // The settings panel.
    QLabel* HintLabel = nullptr;
    QLabel* SizeIcon = nullptr;
    ClipOption* GetOn = nullptr;
    ClipOption* GetOff = nullptr;
    ClipOption* SizeLimitOn = nullptr;
    ClipOption* SizeLimitOff = nullptr;
    ClipOption* SaveOn = nullptr;
    ClipOption* SaveOff = nullptr;
    ClipOption* Font9 = nullptr;
    ClipOption* Font12 = nullptr;
    std::array<ClipOption*, 3> LayoutOptions{};
    std::array<ClipOption*, 4> ColourOptions{};
    QScrollBar* NewLineBar = nullptr;
    QLabel* NewLineMarkLabel = nullptr;
    QLabel* CountLabel = nullptr;
    QScrollBar* GetNumBar = nullptr;
    QLabel* GetNumLabel = nullptr;
    QLabel* PositionLabel = nullptr;

    // "クリップクリック", popped up by a right press in the list.
    QMenu* ClipMenu = nullptr;

    // The sort panel and its options, kept while the window lives.
    QWidget* SortPanel = nullptr;
    QRadioButton* SortAscending = nullptr;
    QRadioButton* SortDescending = nullptr;
    QRadioButton* CaseSensitive = nullptr;
    QRadioButton* CaseInsensitive = nullptr;
    QPushButton* SortRun = nullptr;
    QPushButton* SortCancel = nullptr;

Q_SIGNALS:
    // The history is to be saved and released and the window unloaded: by
    // the release key (`stationed` true: the history stays unloaded at the
    // next start) or the list menu's "常駐解除" (false).
    void releaseRequested(bool stationed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar();
    void buildListAndText();
    void buildDetails();
    void buildPanel();
    void buildMenu();
    void buildSortPanel();
    void readOptions();

    ClipHistory& history() const;
    bool guarded(const std::function<void()>& change);
    // Runs a change of the history made by the window itself, which then
    // sets the selection as the command says.
    void changeHistory(const std::function<void()>& change);
    void moveRowToTop(int row);
    // The row that holds `slot` with `text` now, -1 when it went.
    int findRow(int slot, const QString& text) const;
    void commandDone(const textcommands::Command& command, int slot, const QString& source,
                     const textcommands::Outcome& outcome);
    void endBusy();

    void showSelection();
    void showCounts();
    void resetDetails(From from);
    void showMoveKeys();
    void showOptions();
    void showSizeIcon(clipcapture::SizeIcon icon);
    void applyLayout();
    void applyFonts();
    void applyColours();
    void applyPanel();
    void applyDetails();

    void rowsInserted(int first);
    void historyReset();

    Services& m_services;
    ModuleHost& m_host;
    ClipRecorder& m_recorder;
    bool m_panelShown = true;
    bool m_detailsShown = false;
    bool m_largeFont = false;
    Layout m_layout = Layout::Both;
    std::array<QColor, 4> m_colours;
    clipcapture::SizeIcon m_icon = clipcapture::SizeIcon::Empty;
    bool m_changing = false;
    QList<QWidget*> m_panelControls;
    QHash<QWidget*, QString> m_hints;
    // The keys that act when a mouse button goes down, not on the click.
    QList<PictureButton*> m_pressKeys;
    ClipCommandRunner* m_runner = nullptr;
    std::unique_ptr<FormMessege> m_busy;
    bool m_waitCursor = false;
    // The sort command of the menu item that opened the panel.
    const textcommands::Command* m_sort = nullptr;
};

} // namespace zentalo
