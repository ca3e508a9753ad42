// Resource ids shared by the program and QuillmarkSetup.rc.
#pragma once

#define IDR_MAINFRAME 128
#define IDB_SIDE 129
#define IDD_WELCOME 102
#define IDD_READY 130
#define IDD_DONE 131

#define IDC_BACK_DISABLED 1000
#define IDC_TITLE 1001
#define IDC_BACK 1002
