// The main window's activation, deactivation and resizing: its events fired, documents changed
// on disk reloaded or asked about, the tab control, status line and current page placed.
#pragma once

// WM_ACTIVATE: fires "activated", then reloads or asks about documents changed on disk.
void OnAppActivated();
void FireDeactivated();
// WM_SIZE: places the tab control, the status line and the current page.
void LayoutMainWindow();
