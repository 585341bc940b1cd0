// The files of one run and the run control file's text (see run_files.h).
#include "app/project/run_files.h"

#include "app/core/errors.h"
#include "app/project/caption.h"

namespace vardo {

namespace {

// Only the last extension is replaced: "trial.run.vrd" gives "trial.run.vro". A name without an
// extension gets one added.
std::string WithExtension(const std::string& path, const char* extension) {
  return std::filesystem::path(path).replace_extension(extension).string();
}

}  // namespace

TRunFiles RunFilesOf(const std::string& projectFile) {
  return {projectFile, WithExtension(projectFile, ".vro"), WithExtension(projectFile, ".vrp"),
          WithExtension(projectFile, ".vrr")};
}

// Every path is checked for length first. A project already named "a.vro" would have the report
// path "a.vro", equal to itself. The run control name is compared by file name only, so it is
// refused in any folder.
void CheckRunFiles(const TRunFiles& files) {
  for (const std::string* path : {&files.project, &files.report, &files.plot, &files.notes})
    if (path->size() > kMaxRunPathLength)
      throw EInOutError("The path " + *path + " is longer than " + std::to_string(kMaxRunPathLength) +
                        " characters; the analysis cannot read it. Save the project in a "
                        "folder with a shorter path.");
  std::string name = std::filesystem::path(files.project).filename().string();
  if (files.project == files.report || files.project == files.plot || files.project == files.notes ||
      name == kRunControlName)
    throw EInOutError("The project " + files.project +
                      " is named like a file the analysis writes; the run would overwrite it. "
                      "Save the project as NAME.vrd first.");
}

// The lines come in this order: version text, "0", project, report, plot and notes.
std::string RunControlText(const TRunFiles& files) {
  std::string text;
  for (const std::string& line :
       {std::string(kVersionText), std::string("0"), files.project, files.report, files.plot, files.notes})
    text += line + "\r\n";
  return text;
}

}  // namespace vardo
