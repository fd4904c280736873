// The choice of a byte source by the location's scheme.
#pragma once

#include <memory>
#include <string>

#include "platform/Env.h"
#include "readers/ExtractMachine.h"
#include "readers/InternetMachine.h"

namespace qm {

// Opens a byte source for `location` with its first window loaded. A plain
// path, a "file:" address and an address whose scheme is unknown are read as
// local files through `env`, with `location` unchanged as the path (so a
// "file:" address fails to open). HTTP and HTTPS addresses are fetched in
// ranges; `user` and `password`, both non-empty, replace an address that
// lacks either. FTP gives 17, another known scheme (mailto, news, ...) 18, an
// address that cannot be parsed 21. *machine is set whenever a source was
// made, also with a non-zero result.
int OpenByteSource(const std::string& location, const std::string& user,
                   const std::string& password, std::unique_ptr<TExtractMachine>* machine,
                   Env& env, const HttpLimits& limits = {});

}  // namespace qm
