/*
 * Gives names to the system's numeric codes for window, class and control styles, messages and
 * their notification codes, keys, mouse states, message box types and answers, dialog flags,
 * cursors, and toolbar and dock bar states. Most are bit flags joined with '|' and tested with
 * '&'. Several groups instead hold a value in a masked field, and some different names share one
 * number, so a value's meaning depends on the field, message or control it comes with. The
 * interaction service's requests take their MB_, CC_ and OFN_ values from here. A window's
 * WS_DISABLED bit, together with its shown-empty state, decides whether its widget is enabled.
 */
#pragma once

// The numbers that cross module boundaries or are stored in files. They keep the values the
// system defines, because plugins and host exchange them as plain numbers and accelerator files
// store key codes. Only what the program uses is here; add a value where it is first needed.
// Command ids are in CommandIds.h, included here.

#include "platform/CommandIds.h"

#include <cstdint>

namespace platform
{

// ---- Window styles -------------------------------------------------------------------------
inline constexpr uint32_t WS_OVERLAPPED = 0x00000000;
// WS_POPUP and WS_CHILD are separate high bits. A window with neither is WS_OVERLAPPED, which is
// zero, so it can only be recognised by the absence of both and never by '&'.
inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
// A window with this bit stays disabled whatever its shown-empty state, because its widget is
// enabled only when the bit is clear and the window is not shown empty.
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr uint32_t WS_MAXIMIZE = 0x01000000;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000). A test for a caption must
// compare (style & WS_CAPTION) with WS_CAPTION, because '& WS_CAPTION' alone is also true for a
// plain border.
inline constexpr uint32_t WS_CAPTION = 0x00C00000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr uint32_t WS_VSCROLL = 0x00200000;
inline constexpr uint32_t WS_HSCROLL = 0x00100000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;
// WS_GROUP shares its bit with WS_MINIMIZEBOX, and WS_TABSTOP shares its bit with WS_MAXIMIZEBOX.
// Which one is meant depends on the window carrying the style: a control in a dialog or a framed
// window.
inline constexpr uint32_t WS_GROUP = 0x00020000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
// Worked: 0x00000000 | 0x00C00000 | 0x00080000 | 0x00040000 | 0x00020000 | 0x00010000 =
// 0x00CF0000.
inline constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Extended styles form a second word, kept apart from the WS_ styles. Their bits overlap WS_ bits
// in value (WS_EX_CONTROLPARENT 0x00010000 equals WS_TABSTOP), so the two words cannot share one
// field.
inline constexpr uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr uint32_t WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020;
inline constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr uint32_t WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr uint32_t WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr uint32_t WS_EX_STATICEDGE = 0x00020000;

// Class styles.
inline constexpr uint32_t CS_VREDRAW = 0x0001;
// Class styles belong to a window class, not to a window's style word. CS_DBLCLKS is what lets the
// class's windows receive the double-click messages such as WM_LBUTTONDBLCLK.
inline constexpr uint32_t CS_HREDRAW = 0x0002;
inline constexpr uint32_t CS_DBLCLKS = 0x0008;

// Dialog template styles.
inline constexpr uint32_t DS_3DLOOK = 0x0004;
// Dialog template styles share the style word with the WS_ bits: these sit in the low half and the
// WS_ bits in the high half, so they never collide.
inline constexpr uint32_t DS_SETFONT = 0x0040;
inline constexpr uint32_t DS_MODALFRAME = 0x0080;
inline constexpr uint32_t DS_CONTROL = 0x0400;
inline constexpr uint32_t DS_CENTER = 0x0800;

// Button styles and states.
inline constexpr uint32_t BS_PUSHBUTTON = 0x0000;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr uint32_t BS_CHECKBOX = 0x0002;
inline constexpr uint32_t BS_AUTOCHECKBOX = 0x0003;
inline constexpr uint32_t BS_RADIOBUTTON = 0x0004;
inline constexpr uint32_t BS_3STATE = 0x0005;
inline constexpr uint32_t BS_AUTO3STATE = 0x0006;
inline constexpr uint32_t BS_GROUPBOX = 0x0007;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 0x0009;
inline constexpr uint32_t BS_OWNERDRAW = 0x000B;
// Button types are a 4-bit value, not flags, so compare (style & BS_TYPEMASK) with one type.
// Worked: an owner-drawn button has 0x000B, and 0x000B & BS_CHECKBOX is 0x0002, so a plain bit
// test would take it for a check box.
inline constexpr uint32_t BS_TYPEMASK = 0x000F;
inline constexpr uint32_t BS_LEFTTEXT = 0x0020;
inline constexpr uint32_t BS_BITMAP = 0x0080;
inline constexpr uint32_t BS_LEFT = 0x0100;
inline constexpr uint32_t BS_RIGHT = 0x0200;
// BS_CENTER is BS_LEFT | BS_RIGHT, so horizontal alignment is also a 2-bit field in 0x0300, read
// by masking and comparing.
inline constexpr uint32_t BS_CENTER = 0x0300;
inline constexpr uint32_t BS_PUSHLIKE = 0x1000;
inline constexpr uint32_t BS_MULTILINE = 0x2000;
inline constexpr uint32_t BS_NOTIFY = 0x4000;
inline constexpr uint32_t BS_FLAT = 0x8000;
// BST_UNCHECKED to BST_INDETERMINATE are the check states carried by BM_GETCHECK and BM_SETCHECK.
// BST_PUSHED and BST_FOCUS are separate bits above them, which BM_GETSTATE adds.
inline constexpr uint32_t BST_UNCHECKED = 0x0000;
inline constexpr uint32_t BST_CHECKED = 0x0001;
inline constexpr uint32_t BST_INDETERMINATE = 0x0002;
inline constexpr uint32_t BST_PUSHED = 0x0004;
inline constexpr uint32_t BST_FOCUS = 0x0008;

// Edit styles.
inline constexpr uint32_t ES_LEFT = 0x0000;
// ES_LEFT is zero, so left alignment is the absence of ES_CENTER and ES_RIGHT. It is found by
// masking the low two bits (0x0003) and comparing.
inline constexpr uint32_t ES_CENTER = 0x0001;
inline constexpr uint32_t ES_RIGHT = 0x0002;
inline constexpr uint32_t ES_MULTILINE = 0x0004;
inline constexpr uint32_t ES_PASSWORD = 0x0020;
inline constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr uint32_t ES_NOHIDESEL = 0x0100;
inline constexpr uint32_t ES_READONLY = 0x0800;
inline constexpr uint32_t ES_WANTRETURN = 0x1000;
inline constexpr uint32_t ES_NUMBER = 0x2000;

// Static styles.
inline constexpr uint32_t SS_LEFT = 0x0000;
inline constexpr uint32_t SS_CENTER = 0x0001;
inline constexpr uint32_t SS_RIGHT = 0x0002;
inline constexpr uint32_t SS_ICON = 0x0003;
inline constexpr uint32_t SS_BLACKRECT = 0x0004;
inline constexpr uint32_t SS_GRAYRECT = 0x0005;
inline constexpr uint32_t SS_WHITERECT = 0x0006;
inline constexpr uint32_t SS_BLACKFRAME = 0x0007;
inline constexpr uint32_t SS_GRAYFRAME = 0x0008;
inline constexpr uint32_t SS_SIMPLE = 0x000B;
inline constexpr uint32_t SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr uint32_t SS_OWNERDRAW = 0x000D;
inline constexpr uint32_t SS_BITMAP = 0x000E;
inline constexpr uint32_t SS_ETCHEDHORZ = 0x0010;
inline constexpr uint32_t SS_ETCHEDVERT = 0x0011;
inline constexpr uint32_t SS_ETCHEDFRAME = 0x0012;
// Static types fill the 5-bit field SS_TYPEMASK. Compare the masked style with one type, because
// the values overlap as bits: SS_BITMAP 0x000E & SS_GRAYFRAME 0x0008 is 0x0008.
inline constexpr uint32_t SS_TYPEMASK = 0x001F;
inline constexpr uint32_t SS_NOPREFIX = 0x0080;
inline constexpr uint32_t SS_NOTIFY = 0x0100;
inline constexpr uint32_t SS_CENTERIMAGE = 0x0200;
inline constexpr uint32_t SS_SUNKEN = 0x1000;

// List box styles and answers.
inline constexpr uint32_t LBS_NOTIFY = 0x0001;
inline constexpr uint32_t LBS_SORT = 0x0002;
inline constexpr uint32_t LBS_NOREDRAW = 0x0004;
inline constexpr uint32_t LBS_MULTIPLESEL = 0x0008;
inline constexpr uint32_t LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr uint32_t LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr uint32_t LBS_HASSTRINGS = 0x0040;
inline constexpr uint32_t LBS_USETABSTOPS = 0x0080;
inline constexpr uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr uint32_t LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr uint32_t LBS_DISABLENOSCROLL = 0x1000;
inline constexpr uint32_t LBS_NOSEL = 0x4000;
// LB_ERR (-1) answers a list box message that failed or found nothing, such as LB_GETCURSEL when
// nothing is selected.
inline constexpr int32_t LB_OKAY = 0;
inline constexpr int32_t LB_ERR = -1;

// Scroll bars.
inline constexpr uint32_t SBS_HORZ = 0x0000;
inline constexpr uint32_t SBS_VERT = 0x0001;
// The SB_ selectors name which scroll bar a call addresses. The SBS_ styles above give a scroll
// bar control its orientation instead.
inline constexpr int32_t SB_HORZ = 0;
inline constexpr int32_t SB_VERT = 1;
inline constexpr int32_t SB_CTL = 2;
// The scroll codes come in pairs that share one number for the vertical and horizontal bar
// (SB_LINEUP and SB_LINELEFT are both 0). Which bar moved is told by the message, WM_VSCROLL or
// WM_HSCROLL, not by the code.
inline constexpr uint32_t SB_LINEUP = 0;
inline constexpr uint32_t SB_LINELEFT = 0;
inline constexpr uint32_t SB_LINEDOWN = 1;
inline constexpr uint32_t SB_LINERIGHT = 1;
inline constexpr uint32_t SB_PAGEUP = 2;
inline constexpr uint32_t SB_PAGELEFT = 2;
inline constexpr uint32_t SB_PAGEDOWN = 3;
inline constexpr uint32_t SB_PAGERIGHT = 3;
inline constexpr uint32_t SB_THUMBPOSITION = 4;
inline constexpr uint32_t SB_THUMBTRACK = 5;
inline constexpr uint32_t SB_TOP = 6;
inline constexpr uint32_t SB_LEFT = 6;
inline constexpr uint32_t SB_BOTTOM = 7;
inline constexpr uint32_t SB_RIGHT = 7;
inline constexpr uint32_t SB_ENDSCROLL = 8;

// ---- Show commands, window positions, redrawing, scrolling -----------------------------------
inline constexpr int32_t SW_HIDE = 0;
inline constexpr int32_t SW_SHOWNORMAL = 1;
inline constexpr int32_t SW_SHOWMINIMIZED = 2;
inline constexpr int32_t SW_SHOWMAXIMIZED = 3;
inline constexpr int32_t SW_SHOWNOACTIVATE = 4;
inline constexpr int32_t SW_SHOW = 5;
inline constexpr int32_t SW_MINIMIZE = 6;
inline constexpr int32_t SW_SHOWNA = 8;
inline constexpr int32_t SW_RESTORE = 9;

// SWP_ flags say which parts of a position change to skip or add. With both SWP_NOSIZE and
// SWP_NOMOVE (0x0003), only the z-order, the frame or the visibility can change.
inline constexpr uint32_t SWP_NOSIZE = 0x0001;
inline constexpr uint32_t SWP_NOMOVE = 0x0002;
inline constexpr uint32_t SWP_NOZORDER = 0x0004;
inline constexpr uint32_t SWP_NOREDRAW = 0x0008;
inline constexpr uint32_t SWP_NOACTIVATE = 0x0010;
inline constexpr uint32_t SWP_FRAMECHANGED = 0x0020;
inline constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
inline constexpr uint32_t SWP_HIDEWINDOW = 0x0080;
inline constexpr uint32_t SWP_NOCOPYBITS = 0x0100;
inline constexpr uint32_t SWP_NOOWNERZORDER = 0x0200;

// Several RDW_ flags come in opposing pairs, each flag with its own bit: RDW_INVALIDATE and
// RDW_VALIDATE, RDW_ERASE and RDW_NOERASE, RDW_ALLCHILDREN and RDW_NOCHILDREN, RDW_FRAME and
// RDW_NOFRAME.
inline constexpr uint32_t RDW_INVALIDATE = 0x0001;
inline constexpr uint32_t RDW_INTERNALPAINT = 0x0002;
inline constexpr uint32_t RDW_ERASE = 0x0004;
inline constexpr uint32_t RDW_VALIDATE = 0x0008;
inline constexpr uint32_t RDW_NOINTERNALPAINT = 0x0010;
inline constexpr uint32_t RDW_NOERASE = 0x0020;
inline constexpr uint32_t RDW_NOCHILDREN = 0x0040;
inline constexpr uint32_t RDW_ALLCHILDREN = 0x0080;
inline constexpr uint32_t RDW_UPDATENOW = 0x0100;
inline constexpr uint32_t RDW_ERASENOW = 0x0200;
inline constexpr uint32_t RDW_FRAME = 0x0400;
inline constexpr uint32_t RDW_NOFRAME = 0x0800;

// These SW_ values are flags for scrolling a window's contents, yet they share their prefix and
// low numbers with the show commands (SW_SCROLLCHILDREN and SW_SHOWNORMAL are both 1). A value can
// only be read by the call it goes to.
inline constexpr uint32_t SW_SCROLLCHILDREN = 0x0001;
inline constexpr uint32_t SW_INVALIDATE = 0x0002;
inline constexpr uint32_t SW_ERASE = 0x0004;

// ---- Messages ------------------------------------------------------------------------------
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_CREATE = 0x0001;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_SETFOCUS = 0x0007;
inline constexpr uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr uint32_t WM_ENABLE = 0x000A;
inline constexpr uint32_t WM_SETREDRAW = 0x000B;
inline constexpr uint32_t WM_SETTEXT = 0x000C;
inline constexpr uint32_t WM_GETTEXT = 0x000D;
inline constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr uint32_t WM_CANCELMODE = 0x001F;
inline constexpr uint32_t WM_SETCURSOR = 0x0020;
inline constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
inline constexpr uint32_t WM_NEXTDLGCTL = 0x0028;
inline constexpr uint32_t WM_DRAWITEM = 0x002B;
inline constexpr uint32_t WM_MEASUREITEM = 0x002C;
inline constexpr uint32_t WM_DELETEITEM = 0x002D;
inline constexpr uint32_t WM_SETFONT = 0x0030;
inline constexpr uint32_t WM_GETFONT = 0x0031;
inline constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr uint32_t WM_NOTIFY = 0x004E;
inline constexpr uint32_t WM_CONTEXTMENU = 0x007B;
inline constexpr uint32_t WM_NCDESTROY = 0x0082;
inline constexpr uint32_t WM_GETDLGCODE = 0x0087;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_SYSCHAR = 0x0106;
inline constexpr uint32_t WM_INITDIALOG = 0x0110;
inline constexpr uint32_t WM_COMMAND = 0x0111;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_HSCROLL = 0x0114;
inline constexpr uint32_t WM_VSCROLL = 0x0115;
inline constexpr uint32_t WM_INITMENUPOPUP = 0x0117;
inline constexpr uint32_t WM_MENUSELECT = 0x011F;
inline constexpr uint32_t WM_ENTERIDLE = 0x0121;
inline constexpr uint32_t WM_CTLCOLOREDIT = 0x0133;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr uint32_t WM_PARENTNOTIFY = 0x0210;
inline constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
inline constexpr uint32_t WM_MOUSEHOVER = 0x02A1;
inline constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
inline constexpr uint32_t WM_KICKIDLE = 0x036A; // sent to a modal dialog instead of library idle
// Messages from WM_USER up are private to a window class, so their numbers repeat from class to
// class: DM_GETDEFID is WM_USER itself, 0x0400. Messages from WM_APP up are left to the program.
inline constexpr uint32_t WM_USER = 0x0400;
inline constexpr uint32_t WM_APP = 0x8000;

// Control messages.
inline constexpr uint32_t BM_GETCHECK = 0x00F0;
inline constexpr uint32_t BM_SETCHECK = 0x00F1;
inline constexpr uint32_t BM_GETSTATE = 0x00F2;
inline constexpr uint32_t BM_SETSTATE = 0x00F3;
inline constexpr uint32_t BM_SETSTYLE = 0x00F4;
inline constexpr uint32_t BM_CLICK = 0x00F5;
// EM_GETSEL and EM_SETSEL carry a selection as a start offset and an end offset into the edit's
// text.
inline constexpr uint32_t EM_GETSEL = 0x00B0;
inline constexpr uint32_t EM_SETSEL = 0x00B1;
inline constexpr uint32_t EM_REPLACESEL = 0x00C2;
inline constexpr uint32_t EM_LIMITTEXT = 0x00C5;
inline constexpr uint32_t EM_SETREADONLY = 0x00CF;
// The background of an edit: wParam 1 the system's window colour again, 0 the colour in lParam
// (0x00BBGGRR). Answers the colour shown before.
inline constexpr uint32_t EM_SETBKGNDCOLOR = WM_USER + 67;
// SBM_ messages are sent to a scroll bar control itself, unlike the SB_ codes, which arrive with
// WM_HSCROLL and WM_VSCROLL.
inline constexpr uint32_t SBM_SETPOS = 0x00E0;
inline constexpr uint32_t SBM_GETPOS = 0x00E1;
inline constexpr uint32_t SBM_SETRANGE = 0x00E2;
inline constexpr uint32_t SBM_GETRANGE = 0x00E3;
inline constexpr uint32_t STM_SETIMAGE = 0x0172;
inline constexpr uint32_t STM_GETIMAGE = 0x0173;
// LB_ADDSTRING and LB_INSERTSTRING answer the index at which the string was placed, or LB_ERR.
// With LBS_SORT, an added string's index depends on its sort position.
inline constexpr uint32_t LB_ADDSTRING = 0x0180;
inline constexpr uint32_t LB_INSERTSTRING = 0x0181;
inline constexpr uint32_t LB_DELETESTRING = 0x0182;
inline constexpr uint32_t LB_RESETCONTENT = 0x0184;
inline constexpr uint32_t LB_SETCURSEL = 0x0186;
inline constexpr uint32_t LB_GETCURSEL = 0x0188;
inline constexpr uint32_t LB_GETTEXT = 0x0189;
inline constexpr uint32_t LB_GETTEXTLEN = 0x018A;
inline constexpr uint32_t LB_GETCOUNT = 0x018B;
inline constexpr uint32_t LB_GETTOPINDEX = 0x018E;
inline constexpr uint32_t LB_SETTOPINDEX = 0x0197;
inline constexpr uint32_t LB_GETITEMRECT = 0x0198;
inline constexpr uint32_t LB_GETITEMDATA = 0x0199;
inline constexpr uint32_t LB_SETITEMDATA = 0x019A;
inline constexpr uint32_t LB_SETITEMHEIGHT = 0x01A0;
inline constexpr uint32_t LB_GETITEMHEIGHT = 0x01A1;
inline constexpr uint32_t LB_FINDSTRINGEXACT = 0x01A2;
// DM_GETDEFID answers the default button's id in its low word, with DC_HASDEFID in its high word.
// Without that high word, the answer names no default button.
inline constexpr uint32_t DM_GETDEFID = WM_USER + 0;
inline constexpr uint32_t DM_SETDEFID = WM_USER + 1;
inline constexpr uint32_t DC_HASDEFID = 0x534B;

// Notification codes (high word of WM_COMMAND's wParam).
inline constexpr uint32_t BN_CLICKED = 0;
inline constexpr uint32_t BN_DOUBLECLICKED = 5;
inline constexpr uint32_t BN_SETFOCUS = 6;
inline constexpr uint32_t BN_KILLFOCUS = 7;
// Edit notifications use codes from 0x0100 to 0x0501, so they never equal the small button, list
// box, combo box and static codes, which all lie between 0 and 8.
inline constexpr uint32_t EN_SETFOCUS = 0x0100;
inline constexpr uint32_t EN_KILLFOCUS = 0x0200;
inline constexpr uint32_t EN_CHANGE = 0x0300;
inline constexpr uint32_t EN_UPDATE = 0x0400;
inline constexpr uint32_t EN_MAXTEXT = 0x0501;
// List box and combo box codes collide across kinds. LBN_SELCHANGE and CBN_SELCHANGE are both 1,
// but 4 is LBN_SETFOCUS for a list box and CBN_KILLFOCUS for a combo box, so a WM_COMMAND handler
// must know which control sent the code.
inline constexpr uint32_t LBN_SELCHANGE = 1;
inline constexpr uint32_t LBN_DBLCLK = 2;
inline constexpr uint32_t LBN_SELCANCEL = 3;
inline constexpr uint32_t LBN_SETFOCUS = 4;
inline constexpr uint32_t LBN_KILLFOCUS = 5;
inline constexpr uint32_t CBN_SELCHANGE = 1;
inline constexpr uint32_t CBN_DBLCLK = 2;
inline constexpr uint32_t CBN_SETFOCUS = 3;
inline constexpr uint32_t CBN_KILLFOCUS = 4;
inline constexpr uint32_t CBN_EDITCHANGE = 5;
inline constexpr uint32_t CBN_EDITUPDATE = 6;
inline constexpr uint32_t CBN_DROPDOWN = 7;
inline constexpr uint32_t CBN_CLOSEUP = 8;
// STN_CLICKED shares 0 with BN_CLICKED. A static control sends it only when it has SS_NOTIFY.
inline constexpr uint32_t STN_CLICKED = 0;
// Command routing codes.
inline constexpr int32_t CN_COMMAND = 0;
// CN_UPDATE_COMMAND_UI is negative, so it can never equal CN_COMMAND or a notification code taken
// from the high word of wParam, which ranges from 0 to 0xFFFF.
inline constexpr int32_t CN_UPDATE_COMMAND_UI = -1;

// Keyboard handling a control asks of its dialog (answers to WM_GETDLGCODE).
inline constexpr uint32_t DLGC_WANTARROWS = 0x0001;
// A control answers WM_GETDLGCODE with these bits joined. For example, DLGC_WANTARROWS |
// DLGC_WANTCHARS = 0x0081 keeps the arrow keys and typed characters away from the dialog's own
// navigation.
inline constexpr uint32_t DLGC_WANTTAB = 0x0002;
inline constexpr uint32_t DLGC_WANTALLKEYS = 0x0004;
inline constexpr uint32_t DLGC_HASSETSEL = 0x0008;
inline constexpr uint32_t DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr uint32_t DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr uint32_t DLGC_RADIOBUTTON = 0x0040;
inline constexpr uint32_t DLGC_WANTCHARS = 0x0080;
inline constexpr uint32_t DLGC_STATIC = 0x0100;
inline constexpr uint32_t DLGC_BUTTON = 0x2000;

// Hit-test code carried by WM_SETCURSOR.
inline constexpr uint32_t HTNOWHERE = 0;
// WM_SETCURSOR carries the hit-test code in the low word of its lParam. HTCLIENT means the pointer
// is over the window's client area.
inline constexpr uint32_t HTCLIENT = 1;

// Owner drawing: control types, item actions and item states.
inline constexpr uint32_t ODT_MENU = 1;
// ODT_ names the kind of control a draw or measure request is for, ODA_ names what is to be drawn
// (the whole item, its selection or its focus), and ODS_ gives the item's state as bits,
// ODS_DISABLED among them.
inline constexpr uint32_t ODT_LISTBOX = 2;
inline constexpr uint32_t ODT_COMBOBOX = 3;
inline constexpr uint32_t ODT_BUTTON = 4;
inline constexpr uint32_t ODT_STATIC = 5;
inline constexpr uint32_t ODA_DRAWENTIRE = 0x0001;
inline constexpr uint32_t ODA_SELECT = 0x0002;
inline constexpr uint32_t ODA_FOCUS = 0x0004;
inline constexpr uint32_t ODS_SELECTED = 0x0001;
inline constexpr uint32_t ODS_GRAYED = 0x0002;
inline constexpr uint32_t ODS_DISABLED = 0x0004;
inline constexpr uint32_t ODS_CHECKED = 0x0008;
inline constexpr uint32_t ODS_FOCUS = 0x0010;
inline constexpr uint32_t ODS_DEFAULT = 0x0020;

// ---- Mouse and keyboard ----------------------------------------------------------------------
inline constexpr uint32_t MK_LBUTTON = 0x0001;
// MK_ bits are the buttons and modifier keys held down, carried in the wParam of mouse messages.
// They are not VK_ codes: MK_SHIFT is 0x0004, while VK_SHIFT is 0x10.
inline constexpr uint32_t MK_RBUTTON = 0x0002;
inline constexpr uint32_t MK_SHIFT = 0x0004;
inline constexpr uint32_t MK_CONTROL = 0x0008;
inline constexpr uint32_t MK_MBUTTON = 0x0010;

// Mouse buttons share this number space with the keys. Key codes are stored in accelerator files,
// so none of these numbers may change.
inline constexpr uint32_t VK_LBUTTON = 0x01;
inline constexpr uint32_t VK_RBUTTON = 0x02;
inline constexpr uint32_t VK_CANCEL = 0x03;
inline constexpr uint32_t VK_MBUTTON = 0x04;
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_TAB = 0x09;
inline constexpr uint32_t VK_CLEAR = 0x0C;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_SHIFT = 0x10;
inline constexpr uint32_t VK_CONTROL = 0x11;
// VK_MENU is the Alt key. VK_SHIFT, VK_CONTROL and VK_MENU each stand for both the left and the
// right key of their kind.
inline constexpr uint32_t VK_MENU = 0x12;
inline constexpr uint32_t VK_PAUSE = 0x13;
inline constexpr uint32_t VK_CAPITAL = 0x14;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_SPACE = 0x20;
inline constexpr uint32_t VK_PRIOR = 0x21;
inline constexpr uint32_t VK_NEXT = 0x22;
inline constexpr uint32_t VK_END = 0x23;
inline constexpr uint32_t VK_HOME = 0x24;
inline constexpr uint32_t VK_LEFT = 0x25;
inline constexpr uint32_t VK_UP = 0x26;
inline constexpr uint32_t VK_RIGHT = 0x27;
inline constexpr uint32_t VK_DOWN = 0x28;
inline constexpr uint32_t VK_SELECT = 0x29;
inline constexpr uint32_t VK_PRINT = 0x2A;
inline constexpr uint32_t VK_SNAPSHOT = 0x2C;
inline constexpr uint32_t VK_INSERT = 0x2D;
inline constexpr uint32_t VK_DELETE = 0x2E;
inline constexpr uint32_t VK_HELP = 0x2F;
// '0'-'9' are 0x30-0x39 and 'A'-'Z' are 0x41-0x5A: the characters themselves.
inline constexpr uint32_t VK_LWIN = 0x5B;
inline constexpr uint32_t VK_RWIN = 0x5C;
inline constexpr uint32_t VK_APPS = 0x5D;
inline constexpr uint32_t VK_NUMPAD0 = 0x60; // to VK_NUMPAD9 = 0x69
inline constexpr uint32_t VK_MULTIPLY = 0x6A;
inline constexpr uint32_t VK_ADD = 0x6B;
inline constexpr uint32_t VK_SEPARATOR = 0x6C;
inline constexpr uint32_t VK_SUBTRACT = 0x6D;
inline constexpr uint32_t VK_DECIMAL = 0x6E;
inline constexpr uint32_t VK_DIVIDE = 0x6F;
inline constexpr uint32_t VK_F1 = 0x70; // to VK_F24 = 0x87
// VK_Fn is VK_F1 + n - 1: VK_F4 = 0x70 + 3 = 0x73, VK_F10 = 0x79, and VK_F24 = 0x70 + 23 = 0x87.
// Likewise, number pad digit n is VK_NUMPAD0 + n, so 7 is 0x67.
inline constexpr uint32_t VK_F4 = 0x73;
inline constexpr uint32_t VK_F6 = 0x75;
inline constexpr uint32_t VK_F10 = 0x79;
inline constexpr uint32_t VK_F24 = 0x87;
inline constexpr uint32_t VK_NUMLOCK = 0x90;
inline constexpr uint32_t VK_SCROLL = 0x91;
inline constexpr uint32_t VK_OEM_1 = 0xBA; // ;:
inline constexpr uint32_t VK_OEM_PLUS = 0xBB; // =+
inline constexpr uint32_t VK_OEM_COMMA = 0xBC; // ,<
inline constexpr uint32_t VK_OEM_MINUS = 0xBD; // -_
inline constexpr uint32_t VK_OEM_PERIOD = 0xBE; // .>
inline constexpr uint32_t VK_OEM_2 = 0xBF; // /?
inline constexpr uint32_t VK_OEM_3 = 0xC0; // `~
inline constexpr uint32_t VK_OEM_4 = 0xDB; // [{
inline constexpr uint32_t VK_OEM_5 = 0xDC; // \|
inline constexpr uint32_t VK_OEM_6 = 0xDD; // ]}
inline constexpr uint32_t VK_OEM_7 = 0xDE; // '"
inline constexpr uint32_t VK_OEM_8 = 0xDF;

// Key data (lParam of key messages): repeat count in bits 0-15, scan code 16-23, then these.
inline constexpr uint32_t KF_EXTENDED_BIT = 0x01000000;
inline constexpr uint32_t KF_ALTDOWN_BIT = 0x20000000;
inline constexpr uint32_t KF_PREVIOUS_DOWN_BIT = 0x40000000;
// Worked: key data 0x001C0001 has a repeat count of 1, scan code 0x1C and none of these bits set,
// which is a first press. 0xC01C0001 adds KF_PREVIOUS_DOWN_BIT and KF_KEY_UP_BIT (bits 30 and 31),
// which is the release of that key.
inline constexpr uint32_t KF_KEY_UP_BIT = 0x80000000;

// ---- Message boxes and the beep ------------------------------------------------------------------
inline constexpr uint32_t MB_OK = 0x00000000;
// A box type is three fields in one word: buttons in MB_TYPEMASK, icon in MB_ICONMASK and default
// button in MB_DEFMASK. Worked: MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0123, and
// masking it gives 0x3, 0x20 and 0x100.
inline constexpr uint32_t MB_OKCANCEL = 0x00000001;
inline constexpr uint32_t MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr uint32_t MB_YESNOCANCEL = 0x00000003;
inline constexpr uint32_t MB_YESNO = 0x00000004;
inline constexpr uint32_t MB_RETRYCANCEL = 0x00000005;
inline constexpr uint32_t MB_TYPEMASK = 0x0000000F;
inline constexpr uint32_t MB_ICONERROR = 0x00000010;
// MB_ICONERROR, MB_ICONHAND and MB_ICONSTOP are one value, as are the WARNING and EXCLAMATION
// icons and the INFORMATION and ASTERISK icons. A request naming either name of a pair gets the
// same box and the same beep.
inline constexpr uint32_t MB_ICONHAND = 0x00000010;
inline constexpr uint32_t MB_ICONSTOP = 0x00000010;
inline constexpr uint32_t MB_ICONQUESTION = 0x00000020;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x00000030;
inline constexpr uint32_t MB_ICONWARNING = 0x00000030;
inline constexpr uint32_t MB_ICONINFORMATION = 0x00000040;
inline constexpr uint32_t MB_ICONASTERISK = 0x00000040;
// Icons are values in this field, not bits: MB_ICONEXCLAMATION 0x30 contains both the 0x10 and
// 0x20 bits, so compare (type & MB_ICONMASK) with one icon. MB_SIMPLEBEEP has every bit set, so
// test it by equality before masking, because masked it reads 0xF0.
inline constexpr uint32_t MB_ICONMASK = 0x000000F0;
inline constexpr uint32_t MB_DEFBUTTON1 = 0x00000000;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x00000100;
inline constexpr uint32_t MB_DEFBUTTON3 = 0x00000200;
inline constexpr uint32_t MB_DEFMASK = 0x00000F00;
// The modality values sit above the default-button field. MB_APPLMODAL is zero, which is the
// modality a type has when it names neither of the other two.
inline constexpr uint32_t MB_APPLMODAL = 0x00000000;
inline constexpr uint32_t MB_SYSTEMMODAL = 0x00001000;
inline constexpr uint32_t MB_TASKMODAL = 0x00002000;
inline constexpr uint32_t MB_SETFOREGROUND = 0x00010000;
inline constexpr uint32_t MB_TOPMOST = 0x00040000;
// The simple beep (the other beeps are named by their MB_ icon value, MB_OK the default beep).
inline constexpr uint32_t MB_SIMPLEBEEP = 0xFFFFFFFF;

// Every box answer from IDOK to IDHELP is above zero, so messageBoxStopped (0) can never be
// mistaken for a button the person pressed.
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;
inline constexpr int32_t IDABORT = 3;
inline constexpr int32_t IDRETRY = 4;
inline constexpr int32_t IDIGNORE = 5;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;
inline constexpr int32_t IDCLOSE = 8;
inline constexpr int32_t IDHELP = 9;
// IDC_STATIC is a control id, -1, used for controls no code addresses. Despite the shared prefix,
// it is unrelated to the IDC_ cursor numbers below.
inline constexpr int32_t IDC_STATIC = -1;

// Colour and file dialog flags.
inline constexpr uint32_t CC_RGBINIT = 0x0001;
// A colour request's default flags join these into 0x0003: the dialog starts from initialColour
// and opens with its custom-colour part shown.
inline constexpr uint32_t CC_FULLOPEN = 0x0002;
// OFN_ bits are joined in FileDialogRequest's flags. For example, OFN_FILEMUSTEXIST |
// OFN_HIDEREADONLY = 0x00001004 suits opening a file, and OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY =
// 0x00000006 suits saving one.
inline constexpr uint32_t OFN_READONLY = 0x00000001;
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;
inline constexpr uint32_t OFN_NOCHANGEDIR = 0x00000008;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr uint32_t OFN_CREATEPROMPT = 0x00002000;
inline constexpr uint32_t OFN_EXPLORER = 0x00080000;

// ---- Standard cursors ----------------------------------------------------------------------
inline constexpr int32_t IDC_ARROW = 32512;
// The standard cursors are named by these numbers, not by handles. The range starts at IDC_ARROW,
// 32512, and has gaps, so the numbers cannot be treated as consecutive indexes.
inline constexpr int32_t IDC_IBEAM = 32513;
inline constexpr int32_t IDC_WAIT = 32514;
inline constexpr int32_t IDC_CROSS = 32515;
inline constexpr int32_t IDC_UPARROW = 32516;
inline constexpr int32_t IDC_SIZENWSE = 32642;
inline constexpr int32_t IDC_SIZENESW = 32643;
inline constexpr int32_t IDC_SIZEWE = 32644;
inline constexpr int32_t IDC_SIZENS = 32645;
inline constexpr int32_t IDC_SIZEALL = 32646;
inline constexpr int32_t IDC_NO = 32648;
inline constexpr int32_t IDC_HAND = 32649;

// ---- Control bars, docking and toolbars ----------------------------------------------------------
inline constexpr uint32_t CBRS_ALIGN_LEFT = 0x1000;
inline constexpr uint32_t CBRS_ALIGN_TOP = 0x2000;
inline constexpr uint32_t CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr uint32_t CBRS_ALIGN_BOTTOM = 0x8000;
// CBRS_ALIGN_ANY is the four sides joined, 0x1000 | 0x2000 | 0x4000 | 0x8000 = 0xF000, so a bar
// allowed to dock anywhere tests true against each side. CBRS_BORDER_ANY does the same for the
// borders in 0x0F00.
inline constexpr uint32_t CBRS_ALIGN_ANY = 0xF000;
inline constexpr uint32_t CBRS_BORDER_LEFT = 0x0100;
inline constexpr uint32_t CBRS_BORDER_TOP = 0x0200;
inline constexpr uint32_t CBRS_BORDER_RIGHT = 0x0400;
inline constexpr uint32_t CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr uint32_t CBRS_BORDER_ANY = 0x0F00;
// Ids of the four dock bars of a frame and of the floating one.
inline constexpr uint32_t IDW_DOCKBAR_TOP = 0xE81B;
// The dock bar ids run consecutively from 0xE81B to 0xE81F (top, left, right, bottom, floating),
// so an id can be tested for being a dock bar by that range.
inline constexpr uint32_t IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr uint32_t IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr uint32_t IDW_DOCKBAR_BOTTOM = 0xE81E;
inline constexpr uint32_t IDW_DOCKBAR_FLOAT = 0xE81F;

// Button states are bits of one byte, hence uint8_t. A button that is both enabled and checked has
// 0x05.
inline constexpr uint8_t TBSTATE_CHECKED = 0x01;
inline constexpr uint8_t TBSTATE_PRESSED = 0x02;
inline constexpr uint8_t TBSTATE_ENABLED = 0x04;
inline constexpr uint8_t TBSTATE_HIDDEN = 0x08;
inline constexpr uint8_t TBSTATE_INDETERMINATE = 0x10;
inline constexpr uint8_t TBSTATE_WRAP = 0x20;
// TBSTYLE_BUTTON to TBSTYLE_CHECKGROUP are per-button styles held in a byte, while the uint32_t
// TBSTYLE_ values below are styles of the toolbar window. TBSTYLE_CHECKGROUP is 0x04 | 0x02 =
// 0x06.
inline constexpr uint8_t TBSTYLE_BUTTON = 0x00;
inline constexpr uint8_t TBSTYLE_SEP = 0x01;
inline constexpr uint8_t TBSTYLE_CHECK = 0x02;
inline constexpr uint8_t TBSTYLE_GROUP = 0x04;
inline constexpr uint8_t TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
inline constexpr uint32_t TBSTYLE_TOOLTIPS = 0x0100;
inline constexpr uint32_t TBSTYLE_WRAPABLE = 0x0200;
inline constexpr uint32_t TBSTYLE_FLAT = 0x0800;
inline constexpr uint32_t TBSTYLE_TRANSPARENT = 0x8000;
// CCS_BOTTOM (3) contains both CCS_TOP's bit (1) and CCS_NOMOVEY's bit (2). Placement is therefore
// read by comparing (style & 0x0003) with each value, not by testing bits.
inline constexpr uint32_t CCS_TOP = 0x0001;
inline constexpr uint32_t CCS_NOMOVEY = 0x0002;
inline constexpr uint32_t CCS_BOTTOM = 0x0003;
inline constexpr uint32_t CCS_NORESIZE = 0x0004;
inline constexpr uint32_t CCS_NOPARENTALIGN = 0x0008;
inline constexpr uint32_t CCS_ADJUSTABLE = 0x0020;
inline constexpr uint32_t CCS_NODIVIDER = 0x0040;

// ---- Rich controls: notification codes (WM_NOTIFY) and the layout query of dialog bars ------------
inline constexpr int32_t NM_CLICK = -2;
// WM_NOTIFY codes are negative and grouped by control family: the common ones near 0, tree views
// from -401, tooltips at -520, tabs at -551 and -552, and toolbars from -700. Each code is read
// with its sending control in mind.
inline constexpr int32_t NM_RCLICK = -5;
inline constexpr int32_t TTN_NEEDTEXT = -520;
inline constexpr int32_t TCN_SELCHANGE = -551;
inline constexpr int32_t TCN_SELCHANGING = -552;
// Tree selection codes come in pairs: TVN_SELCHANGING before the selection moves and
// TVN_SELCHANGED after it. Each carries a TVC_ value saying whether the mouse, the keyboard or
// neither moved it.
inline constexpr int32_t TVN_SELCHANGING = -401;
inline constexpr int32_t TVN_SELCHANGED = -402;
inline constexpr int32_t TVN_BEGINLABELEDIT = -410;
inline constexpr int32_t TVN_ENDLABELEDIT = -411;
inline constexpr int32_t TVN_ITEMCHANGED = -418;
inline constexpr int32_t TBN_GETBUTTONINFO = -700;
inline constexpr int32_t TBN_QUERYINSERT = -706;
inline constexpr int32_t TBN_QUERYDELETE = -707;
inline constexpr int32_t TBN_TOOLBARCHANGE = -708;
// How a tree selection changed.
inline constexpr uint32_t TVC_UNKNOWN = 0;
inline constexpr uint32_t TVC_BYMOUSE = 1;
inline constexpr uint32_t TVC_BYKEYBOARD = 2;
// Styles of tree controls and combo boxes.
inline constexpr uint32_t TVS_EDITLABELS = 0x0008;
inline constexpr uint32_t TVS_CHECKBOXES = 0x0100;
// Item states of tree controls. The state image index sits in TVIS_STATEIMAGEMASK; with
// TVS_CHECKBOXES index 1 is an empty check box and 2 a checked one.
inline constexpr uint32_t TVIS_BOLD = 0x0010;
// The state image index occupies bits 12 to 15, so it is read back as (state &
// TVIS_STATEIMAGEMASK) >> 12.
inline constexpr uint32_t TVIS_STATEIMAGEMASK = 0xF000;
// Shifts an index into the state image field. Worked: index 1 gives 0x1000 and index 2 gives
// 0x2000, the empty and the checked box under TVS_CHECKBOXES. Indexes 0 to 15 fit, while 16 gives
// 0x10000, outside the mask.
constexpr uint32_t indexToStateImageMask(uint32_t index)
{
    return index << 12;
}
// Where a point lies on a tree control (its hit test).
inline constexpr uint32_t TVHT_NOWHERE = 0x0001;
inline constexpr uint32_t TVHT_ONITEMICON = 0x0002;
inline constexpr uint32_t TVHT_ONITEMLABEL = 0x0004;
inline constexpr uint32_t TVHT_ONITEMINDENT = 0x0008;
inline constexpr uint32_t TVHT_ONITEMBUTTON = 0x0010;
inline constexpr uint32_t TVHT_ONITEMRIGHT = 0x0020;
inline constexpr uint32_t TVHT_ONITEMSTATEICON = 0x0040;
// TVHT_ONITEM joins the icon, the label and the state icon: 0x0002 | 0x0004 | 0x0040 = 0x0046. A
// hit on the indent, the expand button or the space right of the label is not on the item by this
// test.
inline constexpr uint32_t TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
// These four bits say where a point lies outside the control's client area. A point off a corner
// carries two of them, such as TVHT_ABOVE | TVHT_TOLEFT = 0x0900.
inline constexpr uint32_t TVHT_ABOVE = 0x0100;
inline constexpr uint32_t TVHT_BELOW = 0x0200;
inline constexpr uint32_t TVHT_TORIGHT = 0x0400;
inline constexpr uint32_t TVHT_TOLEFT = 0x0800;
// CBS_DROPDOWNLIST (3) contains CBS_DROPDOWN's bit (2), so a combo box's kind is found by
// comparing its low two style bits, not by '&'.
inline constexpr uint32_t CBS_DROPDOWN = 0x0002;
inline constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
inline constexpr uint32_t CBS_SORT = 0x0100;
// Bits of a control bar's layout query.
inline constexpr uint32_t LM_STRETCH = 0x01;
inline constexpr uint32_t LM_HORZ = 0x02;
inline constexpr uint32_t LM_MRUWIDTH = 0x04;
inline constexpr uint32_t LM_HORZDOCK = 0x08;
inline constexpr uint32_t LM_VERTDOCK = 0x10;
inline constexpr uint32_t LM_LENGTHY = 0x20;

} // namespace platform
