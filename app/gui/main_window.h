// The main window: a frame holding every dialog, table window, graph window
// and the elevation view as child windows, with the menus and the tool bar.
//
// It owns the project (the data tables and the project data object), runs
// its life cycle (new, open, save, close, each behind the save prompt),
// keeps the settings and the recent-file list, and starts the analysis. It
// holds no copy of the project's values: every menu and button reads them
// from the project when it acts. Platform services come in through
// TMainFormServices so that tests can replace them.
#pragma once

#include <QMainWindow>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/graphics/result_graphs.h"
#include "app/gui/analysis_run.h"
#include "app/gui/platform.h"
#include "app/project/program_data.h"
#include "app/project/settings_store.h"

class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace vardo {

// The single-instance child windows the Data and Computation menus open.
enum class TChildKind {
  Title,
  ShaftProperties,
  SoilLayers,
  SafetyFactor,
  ShaftLength,
  DesignLoad,
  WaterTable,
  ControlOptions,
  Elevation,
};


struct TMainFormServices {
  TSettingsStore* settings = nullptr;   // the user's settings
  TUserDialogs* dialogs = nullptr;      // questions, messages, file dialogs
  TDesktop* desktop = nullptr;          // default applications, starting programs
  std::filesystem::path programFolder;  // where the engine library and manuals are
  // Builds the result graphs from a plot data file; returns whether graphs
  // are available (BuildResultGraphs by default).
  std::function<bool(const std::string& plotFile, bool afterRun)> buildResultGraphs;
};

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(TMainFormServices services, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Start-up with the command line's file argument (empty: none): a name
  // without "." gets ".vrd"; an existing file is opened, otherwise the
  // default project stays, without a message.
  void StartWith(const QString& argument);

  // The project life cycle.
  void FileNewClick();
  void FileOpenClick();
  // Opens a project file (earlier-version layout when currentFormat is false).
  void OpenFileName(const QString& fileName, bool currentFormat);
  // Saves the project (a never-saved one through Save As); returns whether
  // it is saved.
  bool FileSaveClick();
  bool FileSaveAsClick();
  // Asks whether to save a modified project; returns whether the caller may
  // go on (No, or Yes and the project saved).
  bool SavePrompt();

  // The analysis run and the text editor commands.
  void CompRunClick();
  void CompInputClick();
  void CompKernelClick();
  void CompOutputClick();

  // Asks the active child window to store its values; returns false when
  // they are invalid (the command must not act).
  bool CommitActiveChild();
  // Shows a widget as a child window of the frame.
  QMdiSubWindow* AddChildWindow(QWidget* widget);
  // Registers how a Data or Computation menu item creates its window; the
  // item is disabled while no window is registered.
  void SetChildWindowFactory(TChildKind kind, std::function<QWidget*()> factory);
  // Registers how a Graphics menu item shows its graph.
  void SetResultGraphViewer(std::function<void(TResultGraph)> viewer);

  TProjectTables& Tables() { return *FTables; }
  // Returns the project the window holds: replaced by New and Open.
  TProgramData& Project() { return *FProject; }
  // Returns the project, or nullptr while the window is being torn down.
  TProgramData* CurrentProject() { return FProject.get(); }
  // Returns the engine library while a run holds it (empty between runs).
  TEngineSlot& Engine() { return FEngine; }
  const TProgramSettings& Settings() const { return FSettings; }
  TProgramSettings& Settings() { return FSettings; }
  bool GraphsAvailable() const { return FGraphsAvailable; }
  QMdiArea* MdiArea() const { return FMdiArea; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Writes the project to its file; tells the user and returns false when
  // it cannot be written.
  bool WriteProject();
  void CreateMenus();
  void CreateFileMenu();
  void CreateDataMenu();
  void CreateUnitsMenu(QMenu* dataMenu);
  void CreateDesignMethodMenu(QMenu* dataMenu);
  void CreateComputationMethodsMenu(QMenu* dataMenu);
  void CreateComputationMenu();
  void CreateGraphicsMenu();
  void CreateWindowMenu();
  void CreateHelpMenu();
  // Adds the menu item that opens the child window of kind.
  QAction* AddChildItem(QMenu* menu, const QString& text, const char* name, TChildKind kind);
  void CreateToolBar();
  QAction* AddAction(QMenu* menu, const QString& text, const char* name);
  void FileMenuShow();
  void DataMenuShow();
  void ComputationMenuShow();
  void GraphicsMenuShow();
  void WindowMenuShow();
  void WindowArrangeClick();
  void SetUnits(int system);
  void SetDesignMethod(int method);
  void SetDesignControl(int control);
  void OpenChildWindow(TChildKind kind);
  void CloseChildWindow(TChildKind kind);
  void CloseChildWindows();
  void ShowResultGraph(TResultGraph graph);
  // Opens file in the text editor the user set, or in the built-in viewer
  // when none is set.
  void OpenInEditor(const std::string& file);
  // Shows file in the read-only viewer inside the main window's area.
  void ShowTextViewer(const std::string& file);
  void OpenManual(const char* name);
  void HelpAboutClick();
  void HelpUpdatesClick();
  void OpenRecent(int index);
  void UpdatePrevFile(const std::string& name);
  void UpdateRegistry();
  void LoadGraphs(bool afterRun);
  void UpdateState();
  void Inform(const std::string& text);
  // Runs a tool button's command after committing the active child window.
  void Committed(void (TMainForm::*command)());

  TMainFormServices FServices;
  std::unique_ptr<TProjectTables> FTables;       // the soil profile
  std::unique_ptr<TProgramData> FProject;        // the project's scalar values, over FTables
  TEngineSlot FEngine;                           // the engine library during a run
  TProgramSettings FSettings;                    // editor path and recent files
  bool FGraphsAvailable = false;                 // result graphs built from a plot data file
  bool FReadIncomplete = false;                  // the project's file could be read only in part
  TFileType FOpenFileType = TFileType::Current;  // the Open dialog's last file type
  QMdiArea* FMdiArea = nullptr;
  std::map<TChildKind, std::function<QWidget*()>> FFactories;
  std::map<TChildKind, QMdiSubWindow*> FChildren;  // the single-instance windows that exist
  std::function<void(TResultGraph)> FGraphViewer;

  QMenu* FFileMenu = nullptr;
  std::array<QAction*, kRecentFileCount> FRecentItems{};
  QAction* FRecentSeparator = nullptr;
  QMenu* FWindowMenu = nullptr;
  QAction* FWindowSeparator = nullptr;
  QList<QAction*> FWindowItems;
  std::map<TChildKind, QAction*> FChildItems;
  QActionGroup* FUnitItems = nullptr;
  QActionGroup* FMethodItems = nullptr;
  QAction* FShaftLengthItem = nullptr;
  QAction* FDesignLoadItem = nullptr;
  QAction* FInputItem = nullptr;
  QAction* FNotesItem = nullptr;
  QAction* FOutputItem = nullptr;
  std::array<QAction*, kResultGraphCount> FGraphItems{};
  QAction* FViewOutputButton = nullptr;
  QAction* FSoilLayersButton = nullptr;
  QAction* FSoilProfileButton = nullptr;
  QAction* FCombinedPlotButton = nullptr;
  QAction* FSettlementButton = nullptr;
};

}  // namespace vardo
