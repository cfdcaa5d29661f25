/*
 * Passes a link to the current runtime's browser and folds both ways of failing, no runtime or an
 * error from the browser, into one log line and false.
 */
#include "catalog/ProductLink.h"

#include "platform/net/Browser.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace velmora {

bool openProductLink(const std::string& link) {
    std::string error;
    platform::Runtime* runtime = platform::Runtime::current();
    if (!runtime) {
        error = "no runtime to open a browser";
    } else if (runtime->browser().open(link, error)) {
        return true;
    }
    platform::Log::write("ERROR WHEN NAVIGATING :: " + error);
    return false;
}

}  // namespace velmora
