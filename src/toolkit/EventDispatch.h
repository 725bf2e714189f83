#pragma once

#include <exception>
#include <functional>
#include <string>

// Every handler the widgets run goes through Dispatch, so that no exception ever crosses the
// toolkit's event loop: the strict conversion's error, memory running short or anything else is
// shown in the application's error box instead, and the window carries on.
//
// A handler that runs inside a setter called from another handler (a text set from code runs
// the edit's change handler before the setter returns) belongs to that outer handler: its error
// is kept while the toolkit unwinds and thrown again when the setter returns, so it ends the outer
// handler too, as if the inner one had been called directly.
// Returns false when the handler ended in an exception.
bool Dispatch(const std::function<void()>& handler);

// A failure caught where no box may open (inside a paint), shown later as Dispatch shows one.
void ShowFailure(std::exception_ptr failure);

// Where Dispatch shows an error: the services' error box.
void SetErrorBox(std::function<void(const std::string& message)> errorBox);

// Marks a setter that may run handlers; rethrows their error when it ends.
class SetterScope {
 public:
  SetterScope();
  ~SetterScope() noexcept(false);
  SetterScope(const SetterScope&) = delete;
  SetterScope& operator=(const SetterScope&) = delete;
};
