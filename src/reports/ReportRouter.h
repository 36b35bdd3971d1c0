#pragma once
// The report router: a report written to "KVX.txt" with its kind in
// CurrentReport reaches the user in the viewer, in the desktop's text editor, or
// as an HTML page in the browser, as the preferences say (box scores by a
// preference of their own).

#include <string>
#include <string_view>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

// 0 viewer, 1 document, 2 HTML page, anything else nothing.
int ReportOutputMode(const SetupRecord& setup, std::string_view kind);

// What the router did, for the caller that wants to know (the windows do not look).
struct RouteResult {
  int Mode = 0;
  std::string Opened;  // the Windows path handed to the desktop ("" for the viewer)
  shell::OpenStatus Status = shell::OpenStatus::Opened;
};

// Routes the report file; in viewer mode it returns when the viewer is closed.
RouteResult StatReportXXX(ui::UiContext& ui, App& app);

}  // namespace kvx
