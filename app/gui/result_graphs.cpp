// Building the result graphs (see result_graphs.h).
#include "app/gui/result_graphs.h"

namespace vardo {

bool BuildResultGraphs(const std::string& /*plotFile*/, bool /*afterRun*/) { return false; }

}  // namespace vardo
