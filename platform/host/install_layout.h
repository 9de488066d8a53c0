// Where a program's companion files are: the window module and the data folder (the settings
// and the shipped models). A program in its build tree finds them as the build left them (the
// module beside it, the data in the source tree's models/); an installed program finds them
// under its own prefix, <prefix>/bin/../lib/stereon/ and <prefix>/bin/../share/stereon/. Both
// are found from the running program's own file, as the kernel records it, never through a
// search path or a variable a user's environment could redirect.
#pragma once

#include <string>

namespace host {

// The folder of the running program's file, with a trailing slash. False with a one-line error
// when the kernel does not tell it.
[[nodiscard]] bool program_folder(std::string& folder, std::string& error);

// The file of the window module this program loads.
[[nodiscard]] bool window_module_file(std::string& file, std::string& error);

// The data folder with a trailing slash; empty when the program's own file cannot be found.
const std::string& data_folder();

}  // namespace host
