// The main window (see main_window.h).
#include "app/gui/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

#include "app/core/errors.h"
#include "app/gui/about_box.h"
#include "app/gui/analysis_run.h"
#include "app/gui/child_window.h"
#include "app/gui/icons.h"
#include "app/gui/manuals.h"
#include "app/gui/package_export.h"
#include "app/gui/result_graph_host.h"
#include "app/gui/text_viewer.h"
#include "app/project/caption.h"
#include "app/project/run_files.h"
#include "app/project/table_help.h"
#include "app/gui/message_texts.h"

namespace vardo {

namespace fs = std::filesystem;

namespace {


// Converts with QString::fromStdString; every std::string that reaches a Qt widget, dialog or URL
// in this window passes through here.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// A menu text shows "&" only when doubled.
QString Literal(const std::string& text) { return Q(text).replace("&", "&&"); }

// The error code is discarded on purpose, so an unreadable or missing folder counts as "no file"
// instead of throwing; a directory also gives false.
bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

// Resolves against the process's current directory and then folds "." and "..": from /w,
// "a/../p.vrd" becomes "/w/p.vrd". If fs::absolute fails it yields an empty path, so the result is
// an empty string.
std::string Absolute(const std::string& path) {
  std::error_code ignored;
  fs::path absolute = fs::absolute(path, ignored);
  return absolute.lexically_normal().string();
}

}  // namespace

// Construction order matters: the MDI area must exist before the Window menu connects Cascade to
// it, and UpdateState runs only after the menus and tool bar exist because it dereferences their
// stored actions.
TMainForm::TMainForm(TMainFormServices services, QWidget* parent)
    : QMainWindow(parent), FServices(std::move(services)), FTables(std::make_unique<TProjectTables>()) {
  setObjectName("MainForm");
  setWindowIcon(VardoIcon(TIconKind::Program));
  setAcceptDrops(true);

  FMdiArea = new QMdiArea(this);
  FMdiArea->setObjectName("MdiArea");
  FMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(FMdiArea);
  // InstallResultGraphs is called only when the caller passed no graph builder and a dialogs
  // service exists; LoadGraphs later calls buildResultGraphs whenever a plot file is found.
  if (!FServices.buildResultGraphs && FServices.dialogs) InstallResultGraphs(*this, FServices);
  CreateMenus();
  CreateToolBar();
  // The first call creates the status bar, so the tool buttons' status tips have somewhere to
  // appear.
  statusBar();

  // Both callbacks capture this; the destructor clears them before the window's parts are
  // destroyed.
  FTables->CloseChildWindows = [this] { CloseChildWindows(); };
  FTables->ReloadDialogs = [this] {
    for (QMdiSubWindow* sub : FMdiArea->subWindowList())
      if (auto* child = dynamic_cast<TChildWindow*>(sub->widget())) child->ReloadValues();
  };
  // The help texts go into the templates before the first layer is made from one.
  SetTableHelpTexts(*FTables, 2);
  // The project is built over FTables, which it shares with every table window; New and Open
  // replace it but keep the same tables.
  FProject = std::make_unique<TProgramData>(*FTables);
  ShowDesignMethodColumns(*FTables, FProject->FDesignMethod);
  // Settings are loaded before the first UpdateState; without a settings store the defaults and an
  // empty recent list stay.
  if (FServices.settings) FSettings.Load(*FServices.settings);
  UpdateState();
  resize(1000, 700);
}

TMainForm::~TMainForm() {
  // Clearing the callbacks first keeps anything that runs during teardown from calling back into
  // this half-destroyed window.
  FTables->CloseChildWindows = nullptr;
  FTables->ReloadDialogs = nullptr;
  delete FMdiArea;  // child windows go before the project they show
  // Nulling the pointer makes a later CloseChildWindows a no-op. Deleting the area destroys the
  // sub-windows, whose destroyed handlers still find FChildren alive because members outlive the
  // destructor body.
  FMdiArea = nullptr;
  FProject.reset();
}

// The object name lets findChild locate each item by name.
QAction* TMainForm::AddAction(QMenu* menu, const QString& text, const char* name) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  return action;
}

void TMainForm::CreateMenus() {
  CreateFileMenu();
  CreateDataMenu();
  CreateComputationMenu();
  CreateGraphicsMenu();
  CreateWindowMenu();
  CreateHelpMenu();
}

// The item is remembered by kind so UpdateState can enable it only while a factory for that kind
// is registered; a second item for the same kind replaces the stored one.
QAction* TMainForm::AddChildItem(QMenu* menu, const QString& text, const char* name, TChildKind kind) {
  QAction* action = AddAction(menu, text, name);
  connect(action, &QAction::triggered, this, [this, kind] { OpenChildWindow(kind); });
  FChildItems[kind] = action;
  return action;
}

void TMainForm::CreateFileMenu() {
  // Opening the menu commits the active child window and refreshes the recent-file items (see
  // FileMenuShow).
  FFileMenu = menuBar()->addMenu("&File");
  FFileMenu->setObjectName("FileMenu");
  connect(FFileMenu, &QMenu::aboutToShow, this, &TMainForm::FileMenuShow);
  QAction* item = AddAction(FFileMenu, "&New", "FileNew");
  item->setShortcut(QKeySequence("Ctrl+N"));
  connect(item, &QAction::triggered, this, &TMainForm::FileNewClick);
  item = AddAction(FFileMenu, "&Open...", "FileOpen");
  item->setShortcut(QKeySequence("Ctrl+O"));
  connect(item, &QAction::triggered, this, &TMainForm::FileOpenClick);
  item = AddAction(FFileMenu, "&Save", "FileSave");
  item->setShortcut(QKeySequence("Ctrl+S"));
  connect(item, &QAction::triggered, this, [this] { FileSaveClick(); });
  item = AddAction(FFileMenu, "Save &As...", "FileSaveAs");
  connect(item, &QAction::triggered, this, [this] { FileSaveAsClick(); });
  // Items added here land between Save As and the recent-file list because menu order follows call
  // order.
  AddCalcPackageItems(*this, FFileMenu, FServices);
  FFileMenu->addSeparator();
  // All recent-file slots are made now and hidden; FileMenuShow shows and relabels the first
  // Count() of them. Names are 1-based ("RecentFile1") while the index passed to OpenRecent is
  // 0-based.
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* recent = AddAction(FFileMenu, "", qPrintable(QString("RecentFile%1").arg(i + 1)));
    recent->setVisible(false);
    connect(recent, &QAction::triggered, this, [this, i] { OpenRecent(i); });
    FRecentItems[static_cast<std::size_t>(i)] = recent;
  }
  FRecentSeparator = FFileMenu->addSeparator();
  FRecentSeparator->setVisible(false);
  item = AddAction(FFileMenu, "E&xit", "FileExit");
  // Exit goes through close(), so closeEvent's commit and save prompt apply to it too.
  connect(item, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::CreateDataMenu() {
  QMenu* dataMenu = menuBar()->addMenu("Da&ta");
  dataMenu->setObjectName("DataMenu");
  // The menu is disabled from nowhere: DataMenuShow syncs its check marks from the project each
  // time it opens.
  connect(dataMenu, &QMenu::aboutToShow, this, &TMainForm::DataMenuShow);
  AddChildItem(dataMenu, "&Title", "DataTitle", TChildKind::Title);
  CreateUnitsMenu(dataMenu);
  CreateDesignMethodMenu(dataMenu);
  AddChildItem(dataMenu, "&Drilled-Shaft Properties", "DataShaft", TChildKind::ShaftProperties);
  AddChildItem(dataMenu, "Soil &Layer Data", "DataSoilLayers", TChildKind::SoilLayers);
  AddChildItem(dataMenu, "&Factor of Safety (Allowable Stress Design)", "DataSafetyFactor",
               TChildKind::SafetyFactor);
  CreateComputationMethodsMenu(dataMenu);
  AddChildItem(dataMenu, "&Water Table", "DataWaterTable", TChildKind::WaterTable);
  dataMenu->addSeparator();
  AddChildItem(dataMenu, "Control &Options...", "DataOptions", TChildKind::ControlOptions);
}

void TMainForm::CreateUnitsMenu(QMenu* dataMenu) {
  QMenu* units = dataMenu->addMenu("&Units");
  units->setObjectName("UnitsMenu");
  FUnitItems = new QActionGroup(this);
  // Each item's data holds the unit system passed to SetUnits (1 English, 2 SI); DataMenuShow
  // checks the item whose data equals FProject->FUnits. The action group makes the two exclusive.
  for (auto [text, name, value] : {std::tuple{"&English Units (lbs, in)", "UnitsEnglish", 1},
                                   std::tuple{"&SI Units (kN, m)", "UnitsSI", 2}}) {
    QAction* unit = AddAction(units, text, name);
    unit->setCheckable(true);
    unit->setData(value);
    FUnitItems->addAction(unit);
    connect(unit, &QAction::triggered, this, [this, system = value] { SetUnits(system); });
  }
}

void TMainForm::CreateDesignMethodMenu(QMenu* dataMenu) {
  QMenu* method = dataMenu->addMenu("Design Method (ASD or LRFD)");
  method->setObjectName("DesignMethodMenu");
  FMethodItems = new QActionGroup(this);
  // Item data is the method stored in FDesignMethod: 2 for ASD, 1 for LRFD. UpdateState enables
  // the factor-of-safety item only for 2.
  for (auto [text, name, value] : {std::tuple{"ASD (Allowable Stress Design)", "MethodASD", 2},
                                   std::tuple{"LRFD (Load Resistance Factor Design)", "MethodLRFD", 1}}) {
    QAction* choice = AddAction(method, text, name);
    choice->setCheckable(true);
    choice->setData(value);
    FMethodItems->addAction(choice);
    connect(choice, &QAction::triggered, this, [this, chosen = value] { SetDesignMethod(chosen); });
  }
}

void TMainForm::CreateComputationMethodsMenu(QMenu* dataMenu) {
  QMenu* control = dataMenu->addMenu("&Computation Methods");
  control->setObjectName("ComputationMethodsMenu");
  // The group is parented to the window, so it lives as long as the two actions without being
  // stored.
  auto* controls = new QActionGroup(this);  // one of the two: shown as radio items
  FShaftLengthItem = AddAction(control, "Specify the shaft length", "ShaftLength");
  FShaftLengthItem->setCheckable(true);
  controls->addAction(FShaftLengthItem);
  // Shaft length is control 2 and design load is control 1, matching what DataMenuShow and
  // SetDesignControl test.
  connect(FShaftLengthItem, &QAction::triggered, this, [this] { SetDesignControl(2); });
  FDesignLoadItem = AddAction(control, "Specify the design load", "ShaftLoad");
  FDesignLoadItem->setCheckable(true);
  controls->addAction(FDesignLoadItem);
  connect(FDesignLoadItem, &QAction::triggered, this, [this] { SetDesignControl(1); });
}

void TMainForm::CreateComputationMenu() {
  QMenu* computation = menuBar()->addMenu("&Computation");
  computation->setObjectName("ComputationMenu");
  connect(computation, &QMenu::aboutToShow, this, &TMainForm::ComputationMenuShow);
  QAction* item = AddAction(computation, "&Run Analysis", "CompRun");
  connect(item, &QAction::triggered, this, &TMainForm::CompRunClick);
  computation->addSeparator();
  // The three edit items are kept so UpdateState can enable each only while its file exists on
  // disk.
  FInputItem = AddAction(computation, "Edit I&nput Text", "CompInput");
  connect(FInputItem, &QAction::triggered, this, &TMainForm::CompInputClick);
  FNotesItem = AddAction(computation, "Edit &Processor-Run Notes", "CompKernel");
  connect(FNotesItem, &QAction::triggered, this, &TMainForm::CompKernelClick);
  FOutputItem = AddAction(computation, "Edit &Output Text", "CompOutput");
  connect(FOutputItem, &QAction::triggered, this, &TMainForm::CompOutputClick);
  computation->addSeparator();
  AddChildItem(computation, "&View Shaft Elevation", "ViewSoil", TChildKind::Elevation);
}

void TMainForm::CreateGraphicsMenu() {
  QMenu* graphics = menuBar()->addMenu("&Graphics");
  graphics->setObjectName("GraphicsMenu");
  connect(graphics, &QMenu::aboutToShow, this, &TMainForm::GraphicsMenuShow);
  for (const TResultGraphEntry& entry : ResultGraphList()) {
    if (entry.separatorBefore) graphics->addSeparator();
    // The entry's id indexes FGraphItems directly, so every id in ResultGraphList must be below
    // kResultGraphCount; the object name is 1-based ("Graph1").
    const auto i = static_cast<std::size_t>(entry.id);
    QAction* graph = AddAction(graphics, entry.menuCaption, qPrintable(QString("Graph%1").arg(i + 1)));
    const TResultGraph kind = entry.id;
    connect(graph, &QAction::triggered, this, [this, kind] { ShowResultGraph(kind); });
    FGraphItems[i] = graph;
  }
}

void TMainForm::CreateWindowMenu() {
  FWindowMenu = menuBar()->addMenu("&Window");
  FWindowMenu->setObjectName("WindowMenu");
  connect(FWindowMenu, &QMenu::aboutToShow, this, &TMainForm::WindowMenuShow);
  QAction* item = AddAction(FWindowMenu, "&Cascade", "WindowCascade");
  connect(item, &QAction::triggered, FMdiArea, &QMdiArea::cascadeSubWindows);
  item = AddAction(FWindowMenu, "&Arrange Icons", "WindowArrange");
  connect(item, &QAction::triggered, this, &TMainForm::WindowArrangeClick);
  // The separator stays hidden until WindowMenuShow finds sub-windows; the per-window items are
  // appended after it.
  FWindowSeparator = FWindowMenu->addSeparator();
  FWindowSeparator->setVisible(false);
}

void TMainForm::CreateHelpMenu() {
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("HelpMenu");
  connect(help, &QMenu::aboutToShow, this, [this, help] {
    // Hiding inside aboutToShow would come before the menu is shown, so the zero-delay timer hides
    // it once the event loop has opened it.
    if (!CommitActiveChild()) QTimer::singleShot(0, help, &QMenu::hide);
  });
  QAction* item = AddAction(help, "&Contents", "HelpContents");
  connect(item, &QAction::triggered, this, [this] { OpenManual(kManualContents); });
  item = AddAction(help, "&User's Manual", "HelpUser");
  connect(item, &QAction::triggered, this, [this] { OpenManual(kManualUser); });
  item = AddAction(help, "&Technical Manual", "HelpTechnical");
  connect(item, &QAction::triggered, this, [this] { OpenManual(kManualTechnical); });
  item = AddAction(help, "&Verification Manual", "HelpVerification");
  connect(item, &QAction::triggered, this, [this] { OpenManual(kManualVerification); });
  help->addSeparator();
  item = AddAction(help, "&About...", "HelpAbout");
  connect(item, &QAction::triggered, this, &TMainForm::HelpAboutClick);
  item = AddAction(help, "&Check for Updates", "HelpUpdates");
  connect(item, &QAction::triggered, this, &TMainForm::HelpUpdatesClick);
}

void TMainForm::CreateToolBar() {
  QToolBar* bar = addToolBar("Tool Bar");
  bar->setObjectName("ToolBar");
  bar->setMovable(false);
  bar->setIconSize(QSize(24, 24));
  // Tool buttons have no menu to commit on opening, so the file and run buttons commit through
  // Committed or an explicit CommitActiveChild.
  auto button = [&](TIconKind icon, const QString& hint, const char* name, auto handler) {
    QAction* action = bar->addAction(VardoIcon(icon), hint);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  button(TIconKind::NewFile, "New File", "ToolNew", [this] { Committed(&TMainForm::FileNewClick); });
  button(TIconKind::OpenFile, "Open File", "ToolOpen", [this] { Committed(&TMainForm::FileOpenClick); });
  // FileSaveClick returns bool and so does not fit Committed's void member pointer; the commit is
  // written out here instead.
  button(TIconKind::SaveFile, "Save File", "ToolSave", [this] {
    if (CommitActiveChild()) FileSaveClick();
  });
  button(TIconKind::Run, "Run Data File", "ToolRun", [this] { Committed(&TMainForm::CompRunClick); });
  bar->addSeparator();
  // The window, output and graph buttons act without committing the active child window.
  FSoilLayersButton = button(TIconKind::SoilLayers, "Soil layer Data", "ToolSoilLayers",
                             [this] { OpenChildWindow(TChildKind::SoilLayers); });
  FViewOutputButton = button(TIconKind::ViewOutput, "View Output", "ToolViewOutput",
                             [this] { CompOutputClick(); });
  FSoilProfileButton = button(TIconKind::SoilProfile, "View Soil Profile", "ToolSoilProfile",
                              [this] { OpenChildWindow(TChildKind::Elevation); });
  bar->addSeparator();
  FCombinedPlotButton = button(TIconKind::CombinedPlot, "Combined Plot", "ToolCombinedPlot",
                               [this] { ShowResultGraph(TResultGraph::CombinedUltimate); });
  FSettlementButton = button(TIconKind::LoadSettlement, "Load vs. Settlement", "ToolSettlement",
                             [this] { ShowResultGraph(TResultGraph::SettlementAveraged); });
}

void TMainForm::Committed(void (TMainForm::*command)()) {
  // The command runs only when the active child accepted its values; otherwise nothing happens and
  // the child keeps focus.
  if (CommitActiveChild()) (this->*command)();
}

bool TMainForm::CommitActiveChild() {
  // With no active sub-window, or one whose widget is not a TChildWindow (a text viewer or graph),
  // there is nothing to commit and the command may go on.
  QMdiSubWindow* active = FMdiArea->activeSubWindow();
  if (active == nullptr) return true;
  auto* child = dynamic_cast<TChildWindow*>(active->widget());
  return child == nullptr || child->CommitValues();
}

QMdiSubWindow* TMainForm::AddChildWindow(QWidget* widget) {
  QMdiSubWindow* sub = FMdiArea->addSubWindow(widget);
  // Closing the sub-window then destroys it and its widget, which fires the destroyed handler that
  // OpenChildWindow connects.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();
  return sub;
}

void TMainForm::SetChildWindowFactory(TChildKind kind, std::function<QWidget*()> factory) {
  FFactories[kind] = std::move(factory);
  // Refreshing state at once enables the matching menu item and tool button without waiting for a
  // menu to open.
  UpdateState();
}

void TMainForm::SetResultGraphViewer(std::function<void(TResultGraph)> viewer) {
  FGraphViewer = std::move(viewer);
}

void TMainForm::OpenChildWindow(TChildKind kind) {
  // Kinds are single-instance: an open window of this kind is only activated, never created twice.
  auto existing = FChildren.find(kind);
  if (existing != FChildren.end()) {
    FMdiArea->setActiveSubWindow(existing->second);
    return;
  }
  auto factory = FFactories.find(kind);
  // A kind with no factory, or an empty one, does nothing.
  if (factory == FFactories.end() || !factory->second) return;
  QWidget* widget = factory->second();
  if (widget == nullptr) return;  // the window opened itself (a table window)
  QMdiSubWindow* sub = AddChildWindow(widget);
  // A window a factory added itself is not recorded, so each later request calls that factory
  // again.
  FChildren[kind] = sub;
  // The window clears its flag when it closes.
  connect(sub, &QObject::destroyed, this, [this, kind, sub] {
    // Erasing only when the stored pointer is this sub-window keeps a newer window of the same
    // kind from losing its entry.
    auto it = FChildren.find(kind);
    if (it != FChildren.end() && it->second == sub) FChildren.erase(it);
  });
}

void TMainForm::CloseChildWindow(TChildKind kind) {
  auto it = FChildren.find(kind);
  // The map entry goes when the sub-window is destroyed, not here.
  if (it != FChildren.end()) it->second->close();
}

void TMainForm::CloseChildWindows() {
  // The null check covers calls after the destructor has deleted the area.
  if (FMdiArea != nullptr) FMdiArea->closeAllSubWindows();
}

// --- File ---------------------------------------------------------------

void TMainForm::FileMenuShow() {
  // A refused commit hides the menu, but the recent-file items are still refreshed. With two
  // entries, slots 0 and 1 get texts and the rest hide; Literal keeps an "&" in a path from
  // becoming a mnemonic.
  if (!CommitActiveChild()) QTimer::singleShot(0, FFileMenu, &QMenu::hide);
  std::string current = QDir::currentPath().toStdString();
  int count = FSettings.recent.Count();
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* item = FRecentItems[static_cast<std::size_t>(i)];
    item->setVisible(i < count);
    if (i < count) item->setText(Literal(FSettings.recent.MenuText(i, current)));
  }
  FRecentSeparator->setVisible(count > 0);
}

bool TMainForm::SavePrompt() {
  // An unmodified project needs no question and the caller may go on.
  if (!FTables->IsModified()) return true;
  switch (FServices.dialogs->AskSaveChanges(this)) {
    case TSaveAnswer::Cancel: return false;
    case TSaveAnswer::No: return true;
    case TSaveAnswer::Yes: break;
  }
  // Go on only when the project is really saved: a cancelled Save As or a
  // failed write must not let the next command drop the changes.
  return FileSaveClick();
}

void TMainForm::FileNewClick() {
  // The new project is built before the old one is destroyed by the assignment, both over the same
  // tables. When the prompt refuses, the old project stays but the columns and state are refreshed
  // anyway.
  if (SavePrompt()) {
    FProject = std::make_unique<TProgramData>(*FTables);
    FReadIncomplete = false;
    FGraphsAvailable = false;
  }
  ShowDesignMethodColumns(*FTables, FProject->FDesignMethod);
  UpdateState();
}

void TMainForm::FileOpenClick() {
  if (!SavePrompt()) return;
  // The file type chosen in the dialog decides the format: the earlier type reads the
  // earlier-version layout.
  QString chosen = FServices.dialogs->AskOpenFile(this, FOpenFileType);
  if (!chosen.isEmpty()) OpenFileName(chosen, FOpenFileType != TFileType::Earlier);
}

void TMainForm::OpenFileName(const QString& fileName, bool currentFormat) {
  // The name is made absolute before the current directory changes; a relative name would
  // otherwise resolve against the file's own folder.
  std::string path = Absolute(fileName.toStdString());
  std::error_code ignored;
  fs::current_path(fs::path(path).parent_path(), ignored);
  FProject = std::make_unique<TProgramData>(*FTables, path, currentFormat);
  // A project read only in part must not silently replace its file on the
  // next save (every run saves first): that save goes through Save As.
  FReadIncomplete = !FProject->ReadError().empty();
  if (FReadIncomplete) Inform(FProject->ReadError());
  // Graphs come from the plot file left beside the project by an earlier run, if any.
  LoadGraphs(false);
  // This also writes the settings, so the recent list survives a crash.
  UpdatePrevFile(path);
  ShowDesignMethodColumns(*FTables, FProject->FDesignMethod);
  UpdateState();
}

bool TMainForm::FileSaveClick() {
  // A project still carrying the new-project name, or read only in part, always asks for a name.
  if (FProject->FFileName == kNewProjectFileName || FReadIncomplete) return FileSaveAsClick();
  return WriteProject();
}

bool TMainForm::WriteProject() {
  // The file holds one of shaft length and design load: a choice without its
  // value would be written as the other one.
  if (std::string unset = UnsetDesignChoice(*FProject); !unset.empty()) {
    Inform(unset);
    return false;
  }
  try {
    FProject->Write();
  } catch (const Exception& e) {
    Inform(e.message());
    return false;
  }
  // The title and the file-dependent items are refreshed only after a successful write.
  UpdateState();
  return true;
}

bool TMainForm::FileSaveAsClick() {
  std::string current = FProject->FFileName;
  QString chosen = FServices.dialogs->AskSaveFile(this, Q(SaveAsTitle(current)), Q(current));
  // A cancelled dialog leaves the file name and FReadIncomplete unchanged.
  if (chosen.isEmpty()) return false;
  // The new name is stored before writing, so it stays even if the write then fails.
  FProject->FFileName = Absolute(chosen.toStdString());
  FReadIncomplete = false;
  UpdateState();
  return WriteProject();
}

void TMainForm::OpenRecent(int index) {
  // An empty entry opens nothing and asks nothing. The format follows the Open dialog's last file
  // type.
  std::string name = FSettings.recent.Entry(index);
  if (!name.empty() && SavePrompt()) OpenFileName(Q(name), FOpenFileType != TFileType::Earlier);
}

void TMainForm::StartWith(const QString& argument) {
  if (argument.isEmpty()) return;
  fs::path path = argument.toStdString();
  // Only the last path component is checked: "bridge" becomes "bridge.vrd", "bridge.old" stays as
  // it is.
  if (path.filename().string().find('.') == std::string::npos) path += ".vrd";
  if (FileExists(path.string())) OpenFileName(Q(path.string()), true);
}

void TMainForm::UpdatePrevFile(const std::string& name) {
  FSettings.recent.Update(name);
  UpdateRegistry();
}

void TMainForm::UpdateRegistry() {
  // Without a settings store nothing is saved.
  if (FServices.settings) FSettings.Save(*FServices.settings);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The child commits first so its values count toward IsModified in the prompt; either refusal
  // keeps the window open.
  if (!CommitActiveChild() || !SavePrompt()) {
    event->ignore();
    return;
  }
  UpdateRegistry();
  // Child windows close while the project is still alive.
  CloseChildWindows();
  event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  // Only the first URL decides; a non-local one means the drop is refused.
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
    event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  // The drop is accepted before checking, but only a local first URL is opened, always in the
  // current format.
  event->acceptProposedAction();
  QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  QString file = urls.first().toLocalFile();
  if (SavePrompt()) OpenFileName(file, true);
}

// --- Data ---------------------------------------------------------------

void TMainForm::DataMenuShow() {
  // The sender is the Data menu; the cast guards against a call not made by a signal.
  auto* menu = qobject_cast<QMenu*>(sender());
  if (!CommitActiveChild() && menu) QTimer::singleShot(0, menu, &QMenu::hide);
  for (QAction* unit : FUnitItems->actions()) unit->setChecked(unit->data().toInt() == FProject->FUnits);
  for (QAction* choice : FMethodItems->actions())
    choice->setChecked(choice->data().toInt() == FProject->FDesignMethod);
  // Any control value other than 1 or 2 leaves both items unchecked.
  FDesignLoadItem->setChecked(FProject->FDesignControl == 1);
  FShaftLengthItem->setChecked(FProject->FDesignControl == 2);
  UpdateState();
}

void TMainForm::SetUnits(int system) {
  // The project converts its own values; the window only refreshes.
  FProject->SetUnits(system);
  UpdateState();
}

void TMainForm::SetDesignMethod(int method) {
  FProject->FDesignMethod = method;
  // The soil-layer columns and the factor-of-safety item both depend on the method, so both are
  // updated.
  ShowDesignMethodColumns(*FTables, method);
  UpdateState();
}

void TMainForm::SetDesignControl(int control) {
  FProject->FDesignControl = control;
  // Only one of the two windows stays open: control 2 closes the design-load window and opens the
  // shaft-length one, control 1 the reverse. No UpdateState follows.
  CloseChildWindow(control == 2 ? TChildKind::DesignLoad : TChildKind::ShaftLength);
  OpenChildWindow(control == 2 ? TChildKind::ShaftLength : TChildKind::DesignLoad);
  FDesignLoadItem->setChecked(control == 1);
  FShaftLengthItem->setChecked(control == 2);
}

// --- Computation --------------------------------------------------------

void TMainForm::ComputationMenuShow() {
  // Like the other menus, a refused commit hides the menu after it opens.
  auto* menu = qobject_cast<QMenu*>(sender());
  if (!CommitActiveChild() && menu) QTimer::singleShot(0, menu, &QMenu::hide);
  UpdateState();
}

void TMainForm::CompRunClick() {
  // The run reads the saved file, so a cancelled or failed save stops it before the engine starts.
  if (!FileSaveClick()) return;
  TRunServices run;
  run.ShowMessage = [this](const std::string& text) { Inform(text); };
  run.ShowOutcome = [this](const std::string& text, const std::string& details) {
    FServices.dialogs->InformWithDetails(this, Q(text), Q(details));
  };
  // Each true must be followed by a false, since override cursors stack.
  run.SetWaitCursor = [](bool wait) {
    if (wait)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };
  run.BuildResultGraphs = FServices.buildResultGraphs;
  TRunOutcome outcome = RunEngine(FProject->FFileName, FServices.programFolder, FEngine, run);
  // FGraphsAvailable changes only when the run reports a value; otherwise it keeps its previous
  // state.
  if (outcome.graphsAvailable) FGraphsAvailable = *outcome.graphsAvailable;
  UpdateState();
}

// The notes and report paths are derived from the project's file name by RunFilesOf.
void TMainForm::CompInputClick() { OpenInEditor(FProject->FFileName); }
void TMainForm::CompKernelClick() { OpenInEditor(RunFilesOf(FProject->FFileName).notes); }
void TMainForm::CompOutputClick() { OpenInEditor(RunFilesOf(FProject->FFileName).report); }

void TMainForm::OpenInEditor(const std::string& file) {
  // An empty editor path means the built-in viewer is used.
  if (FSettings.editorPath.empty()) {
    ShowTextViewer(file);
    return;
  }
  // No shell is involved: blanks and quotes in the path reach the editor as
  // one argument.
  if (!FServices.desktop->StartDetached(Q(FSettings.editorPath), {Q(file)}))
    Inform(common::fillText(kEditorFailed, {FSettings.editorPath}));
}

void TMainForm::ShowTextViewer(const std::string& file) {
  // One viewer per file: opening it again reads the file anew.
  for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
    // A viewer is matched by its path; reopening the same file reloads it and brings it forward.
    auto* viewer = qobject_cast<TTextViewer*>(sub->widget());
    if (viewer != nullptr && viewer->Path() == Q(file)) {
      viewer->Reload();
      FMdiArea->setActiveSubWindow(sub);
      return;
    }
  }
  auto* viewer = new TTextViewer(Q(file), FServices.dialogs);
  // The viewer's own size is taken before it is placed in a frame.
  const QSize wanted = viewer->size();
  QMdiSubWindow* sub = FMdiArea->addSubWindow(viewer);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();
  // As wide as the report's lines with the frame around, within the area.
  sub->resize((wanted + sub->size() - viewer->size()).boundedTo(FMdiArea->viewport()->size()));
  FMdiArea->setActiveSubWindow(sub);
}

// --- Graphics and Window ------------------------------------------------

void TMainForm::LoadGraphs(bool afterRun) {
  // Graphs start off, so a missing plot file leaves them unavailable.
  FGraphsAvailable = false;
  std::string plot = RunFilesOf(FProject->FFileName).plot;
  if (FileExists(plot)) FGraphsAvailable = FServices.buildResultGraphs(plot, afterRun);
}

void TMainForm::GraphicsMenuShow() { UpdateState(); }

void TMainForm::ShowResultGraph(TResultGraph graph) {
  // Without a registered viewer the graph items do nothing.
  if (FGraphViewer) FGraphViewer(graph);
}

void TMainForm::WindowMenuShow() {
  // Last time's per-window items are removed and deleted later, once the event loop runs.
  for (QAction* item : FWindowItems) {
    FWindowMenu->removeAction(item);
    item->deleteLater();
  }
  FWindowItems.clear();
  const QList<QMdiSubWindow*> windows = FMdiArea->subWindowList();
  FWindowSeparator->setVisible(!windows.isEmpty());
  for (QMdiSubWindow* sub : windows) {
    // A "&" in a window title is doubled so it is shown as written.
    QAction* item = FWindowMenu->addAction(sub->windowTitle().replace("&", "&&"));
    item->setCheckable(true);
    item->setChecked(sub == FMdiArea->activeSubWindow());
    // The item keeps only the sub-window pointer; the list is rebuilt each time the menu opens.
    connect(item, &QAction::triggered, this, [this, sub] { FMdiArea->setActiveSubWindow(sub); });
    FWindowItems.append(item);
  }
}

void TMainForm::WindowArrangeClick() {
  // Lines the minimised child windows up along the bottom of the frame.
  int x = 0;
  for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
    if (!sub->isMinimized()) continue;
    // Three minimised windows 160 wide each go to x = 0, 160 and 320, their bottom edges on the
    // viewport's bottom. Others are not moved.
    sub->move(x, FMdiArea->viewport()->height() - sub->height());
    x += sub->width();
  }
}

// --- Help ---------------------------------------------------------------

void TMainForm::OpenManual(const char* name) {
  // FindManual returns an empty path when the manual cannot be found; the user is told where it
  // was looked for.
  fs::path manual = FindManual(name, FServices.programFolder);
  if (manual.empty()) {
    Inform(ManualMissingMessage(name, FServices.programFolder));
    return;
  }
  if (!FServices.desktop->OpenUrl(QUrl::fromLocalFile(Q(manual.string()))))
    Inform(common::fillText(kManualNotOpened, {manual.string()}));
}

void TMainForm::HelpAboutClick() {
  // The About box is given the engine library's path inside the program folder.
  TAboutBox about(Q((FServices.programFolder / kEngineLibraryName).string()), this);
  about.exec();
}

void TMainForm::HelpUpdatesClick() {
  std::string address;
  // The check address is read from the settings store; without a store it stays empty.
  if (FServices.settings) FServices.settings->Read(kUpdateUrlKey, address);
  if (address.empty()) {
    std::string where = FServices.settings ? FServices.settings->Location() : "";
    Inform(
        common::fillText(kNoUpdateAddress, {kUpdateUrlKey, kVersionText, where.empty() ? "" : " " + where}));
    return;
  }
  // The product and version go in as query parameters, starting with "?" or, when the address
  // already has a query, with "&".
  address += address.find('?') == std::string::npos ? "?" : "&";
  address += std::string("product=VARDO&version=") + kVersionText;
  if (!FServices.desktop->OpenUrl(QUrl(Q(address)))) Inform(common::fillText(kAddressNotOpened, {address}));
}

// --- State --------------------------------------------------------------

void TMainForm::UpdateState() {
  // Every menu and button state is derived anew from the project and the files on disk, so this
  // may be called at any time after construction.
  const TProgramData& project = *FProject;
  setWindowTitle(Q(MainCaption(project.FFileName)));
  TRunFiles files = RunFilesOf(project.FFileName);
  FInputItem->setEnabled(FileExists(files.project));
  FNotesItem->setEnabled(FileExists(files.notes));
  FOutputItem->setEnabled(FileExists(files.report));
  FViewOutputButton->setEnabled(FileExists(files.report));

  // A child window's item works once its window exists in the program; the
  // factor of safety applies only to allowable stress design.
  for (auto& [kind, item] : FChildItems) {
    bool available = FFactories.count(kind) > 0;
    if (kind == TChildKind::SafetyFactor) available = available && project.FDesignMethod == 2;
    item->setEnabled(available);
  }
  FSoilLayersButton->setEnabled(FFactories.count(TChildKind::SoilLayers) > 0);
  FSoilProfileButton->setEnabled(FFactories.count(TChildKind::Elevation) > 0);

  // A graph item needs both graphs built and the plot file still present; items that need bound
  // curves stay disabled while FSettlementCurves is 0. The two graph buttons check
  // FGraphsAvailable only.
  bool graphs = FGraphsAvailable && FileExists(files.plot);
  for (const TResultGraphEntry& entry : ResultGraphList())
    FGraphItems[static_cast<std::size_t>(entry.id)]->setEnabled(
        graphs && !(project.FSettlementCurves == 0 && entry.needsBoundCurves));
  FCombinedPlotButton->setEnabled(FGraphsAvailable);
  FSettlementButton->setEnabled(FGraphsAvailable);
}

// Every message of this window goes through the dialogs service with the window as parent.
void TMainForm::Inform(const std::string& text) { FServices.dialogs->Inform(this, Q(text)); }

}  // namespace vardo
