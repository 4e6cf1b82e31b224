// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The calls into the page, defined in the library_*.js files beside this one: each runs on the
// browser's main thread, which owns the page, in the order of the calls, and is done with the
// strings and pixels it is lent when it returns (but the present, which takes its pixels).
// Windows are named by their handles as numbers; texts are UTF-8.
#pragma once

#include <cstdint>

namespace webbackend {

// The kinds of control that the page makes, as library_varnel.js numbers them (CONTROL_*).
enum class PageControl : int { Button = 0, Text = 1, Icon = 2 };

}  // namespace webbackend

extern "C" {

// Module.varnelLanguages, the browser's languages best first, one a line; malloc'd, or null.
char* varnel_page_languages();
// The page's language (document.documentElement.lang), the words it names its frames' buttons
// and the field by, and the frame's border and caption in CSS pixels (PageGeometry.h).
void varnel_page_start(const char* lang, const char* systemMenuName, const char* closeBoxName,
                       const char* fieldName, const char* fieldMoving, const char* fieldStill,
                       int frameBorder, int captionHeight);

// A CSS font's measures in the page: (the alphabet's advance << 16) | the height.
int varnel_page_measure_font(const char* font);

// How many device pixels the page gives one CSS pixel (window.devicePixelRatio).
double varnel_page_pixel_ratio();

// A dialog, hidden, and its controls. lineHeight: the font's height, as the desktop spaces the
// lines of a text; canvas*: the part of the client area shown as a canvas.
void varnel_page_create_window(int hWnd, int hOwner, int modal, int style, const char* caption,
                               int cx, int cy, const char* font, int lineHeight, int canvasLeft,
                               int canvasTop, int canvasRight, int canvasBottom);
// kind: a webbackend::PageControl (an icon's pixels come through varnel_page_set_icon).
void varnel_page_add_control(int hDialog, int hControl, int id, int kind, const char* text,
                             int left, int top, int right, int bottom, int style);
void varnel_page_destroy_window(int hWnd);

void varnel_page_show(int hWnd, int show);
void varnel_page_enable(int hWnd, int enable);
void varnel_page_set_text(int hWnd, const char* text);
void varnel_page_set_focus(int hWnd);
int varnel_page_get_focus();
void varnel_page_show_default_button(int hDialog, int hButton);
// A dialog's caption icon or an icon control's image: 0xAARRGGBB pixels, rows from the top, shown
// `size` CSS pixels square.
void varnel_page_set_icon(int hWnd, const std::uint32_t* pixels, int width, int height, int size);

// What a paint changed on the dialog's canvas, shown at once: `count` client rectangles, each
// (left, top, width, height) in `rects`, and their RGBA pixels one after another in `rgba`, which
// stay the program's.
void varnel_page_present(int hWnd, const std::uint8_t* rgba, const int* rects, int count);

// The system menu at a client point of the window. items: one an entry, each "id\x1fflags\x1ftext"
// ended by '\x1e'.
void varnel_page_track_menu(int hWnd, const char* items, int x, int y);

// A message box, modal to its owner (0: to the page); its answer comes back as a page event.
void varnel_page_open_message_box(int box, int hOwner, const char* caption, const char* text,
                                  int type, const char* ok, const char* cancel);
void varnel_page_close_message_box(int box);

// Says on the page and on the console why the program failed: Module.onVarnelError.
void varnel_page_report_error(const char* text);
}
