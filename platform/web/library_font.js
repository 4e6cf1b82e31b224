// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog font's measures in the page, from which the program lays its dialogs out in the
// desktop's units: the alphabet's advance and the font's height, as the desktop's font engine
// gives them.

var LibraryVarnelFont = {
  $VarnelFont: {
    LETTERS: 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz',

    // The font's ascent and descent in CSS pixels: the canvas's font box where the browser has
    // it, else the page's own layout (Firefox before 116 has no fontBoundingBoxAscent).
    ascentDescent: function(context) {
      var metrics = context.measureText(VarnelFont.LETTERS);
      if (typeof metrics.fontBoundingBoxAscent === 'number') {
        return [metrics.fontBoundingBoxAscent, metrics.fontBoundingBoxDescent];
      }
      // An inline box is as high as the font's ascent and descent; a box of no size on its
      // baseline marks where the ascent ends.
      var holder = document.createElement('div');
      holder.style.position = 'absolute';
      holder.style.visibility = 'hidden';
      holder.style.whiteSpace = 'nowrap';
      var text = document.createElement('span');
      text.style.font = context.font;
      text.textContent = VarnelFont.LETTERS;
      var baseline = document.createElement('span');
      baseline.style.display = 'inline-block';
      baseline.style.width = '0';
      baseline.style.height = '0';
      text.appendChild(baseline);
      holder.appendChild(text);
      document.body.appendChild(holder);
      var box = text.getBoundingClientRect();
      var mark = baseline.getBoundingClientRect();
      holder.remove();
      return [mark.top - box.top, box.bottom - mark.top];
    },

    // (the alphabet's advance << 16) | the height.
    measure: function(font) {
      var context = document.createElement('canvas').getContext('2d');
      context.font = font;
      // Letter by letter, each advance in whole pixels, as the desktop's font engine gives them.
      var advance = 0;
      var letters = VarnelFont.LETTERS;
      for (var i = 0; i < letters.length; i++) {
        advance += Math.round(context.measureText(letters[i]).width);
      }
      // The height as the desktop's font engine gives it: ascent and descent each rounded up. The
      // page rounds a font's ascent and descent to whole pixels at every size: measured at a size
      // a hundred times larger (the page allows no font above 10000 px), they are exact to a
      // hundredth of a pixel.
      var size = parseFloat(/([0-9.]+)px/.exec(context.font)[1]);
      context.font = context.font.replace(/[0-9.]+px/, (size * 100) + 'px');
      var box = VarnelFont.ascentDescent(context);
      var height = Math.ceil(box[0] / 100 - 1e-6) + Math.ceil(box[1] / 100 - 1e-6);
      return (advance << 16) | height;
    }
  },

  varnel_page_measure_font__deps: ['$VarnelFont'],
  varnel_page_measure_font: function(font) {
    return VarnelFont.measure(UTF8ToString(font));
  }
};

mergeInto(LibraryManager.library, LibraryVarnelFont);
