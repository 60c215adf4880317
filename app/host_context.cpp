/*
 * Defines the global appContext by position, pointing into shellState for the window class name
 * and accelerator table, the rest empty.
 */
#include "app/host_context.hpp"
#include "app/shell_state.hpp"

AppContext appContext = {
    APP_CONTEXT_VERSION,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    shellState.windowClassName,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr,
    &shellState.accelTable,
    0,
    nullptr,
    false,
    0,
    false,
};
