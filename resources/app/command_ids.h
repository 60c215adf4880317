/* The program's command ids: the menu bar, the accelerator tables, the command-name table and
   the dispatcher all take them from here. Plain #defines so that the resource compiler reads
   the same file as the C++ code. */
#ifndef MORVI_COMMAND_IDS_H
#define MORVI_COMMAND_IDS_H

#define IDM_NEW_TEXT 1000
#define IDM_OPEN 1001
#define IDM_SAVE 1002
#define IDM_SAVE_AS 1003
#define IDM_CLOSE 1004
#define IDM_EXIT 1005
#define IDM_OPEN_NEW_INSTANCE 1006
#define IDM_RELOAD 1007
#define IDM_NEXT_WINDOW 1896
#define IDM_PREVIOUS_WINDOW 1897
#define IDM_ABOUT 1898
#define IDM_PLACEHOLDER 1899
#define IDM_RECENT_FILE_FIRST 1900
#define IDM_RECENT_FILE_LAST 1999
#define IDM_COPY 2000
#define IDM_CUT 2001
#define IDM_PASTE 2002
#define IDM_UNDO 2003
#define IDM_REDO 2004
#define IDM_SELECT_ALL 2005
#define IDM_FIND 2006
#define IDM_FIND_NEXT 2007
#define IDM_FIND_PREVIOUS 2008
#define IDM_REPLACE 2009
#define IDM_GO_TO 2010
#define IDM_ENCODING_FIRST 2100
#define IDM_LINE_ENDING_FIRST 2200
#define IDM_INDENTATION_TABS 2209
#define IDM_TAB_WIDTH_BASE 2219
#define IDM_AUTO_LINE_BREAK 2230
#define IDM_NEXT_TAB 2231
#define IDM_PREVIOUS_TAB 2232
#define IDM_MARK_POSITION 2233
#define IDM_SELECT_TO_MARK 2234
#define IDM_GO_TO_MARK 2235
#define IDM_FONT 2236
#define IDM_OTHER_ENCODING 2237
#define IDM_QUICK_JUMP 2238
#define IDM_CONSOLE 2300
#define IDM_SCRIPT_FIRST 3000
#define IDM_SCRIPT_LAST 61439

/* Menu-bar positions and submenu positions that start-up looks up. */
#define MENU_POS_FILE 0
#define MENU_POS_FORMAT 2
#define MENU_POS_RECENT_FILES 6

/* Child ids of the main window. */
#define IDC_TAB_CONTROL 1
#define IDC_STATUS_BAR 2

/* The type of the command-name table resource "MENUNAMES". */
#define RT_MENUNAMES 257

#endif
