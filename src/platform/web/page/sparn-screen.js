'use strict';
// The screen on the page: the program's picture (the monitor's 4:3 shape,
// 640 x 480 for 640 x 350) painted on the canvas at the size the page has
// for it. The picture is first enlarged by a whole number (each pixel a block),
// to the first multiple at least as large as the canvas in device pixels, and
// then smoothed once down to the canvas: text strokes stay even at any size and
// any device pixel ratio. At a whole multiple of the picture nothing is smoothed.

class SparnScreen {
  constructor(canvas, area) {
    this.canvas = canvas;
    this.area = area;
    this.picture = document.createElement('canvas');  // the program's picture, 1:1
    this.blocks = document.createElement('canvas');   // enlarged by a whole number
    this.factor = 1;
    this.size = 'fill';  // 'fill', or a whole multiple of the picture in CSS pixels
    this.deviceWidth = 0;
    this.deviceHeight = 0;
    this.painted = false;
    if (window.ResizeObserver) {
      const observer = new ResizeObserver((entries) => this.resized(entries[0]));
      try {
        observer.observe(canvas, {box: 'device-pixel-content-box'});
      } catch (error) {
        observer.observe(canvas);
      }
    }
    window.addEventListener('resize', () => this.layout());
    // A line that appears below the screen (a fault, a storage problem) takes its room from the screen.
    const below = document.getElementById('below-screen');
    if (window.ResizeObserver && below) new ResizeObserver(() => this.layout()).observe(below);
  }

  hasPicture() {
    return this.picture.width > 0 && this.painted;
  }

  // The box of the picture given anew: the whole picture after a change, the
  // blinking cells between blink phases.
  draw(image, x, y, width, height) {
    const picture = this.picture;
    if (picture.width !== image.width || picture.height !== image.height) {
      picture.width = image.width;
      picture.height = image.height;
      x = 0, y = 0, width = image.width, height = image.height;
      this.painted = false;
      this.layout();
    }
    picture.getContext('2d').putImageData(image, 0, 0, x, y, width, height);
    if (!this.painted) {
      this.paint(0, 0, picture.width, picture.height);
      this.painted = true;
    } else {
      this.paint(x, y, width, height);
    }
  }

  setSize(size) {
    this.size = size;
    this.layout();
  }

  // The canvas's size on the page: the room beside and below the header at 4:3,
  // or a whole multiple of the picture.
  layout() {
    const picture = this.picture;
    if (picture.width === 0) return;
    let width;
    if (this.size === 'fill') {
      const top = this.area.getBoundingClientRect().top + window.scrollY;
      const below = 8 + (document.getElementById('below-screen') || {offsetHeight: 0}).offsetHeight;
      const roomWidth = Math.max(160, this.area.clientWidth);
      const roomHeight = Math.max(120, window.innerHeight - top - below);
      width = Math.floor(Math.min(roomWidth, roomHeight * picture.width / picture.height));
    } else {
      width = picture.width * Number(this.size);
    }
    const height = Math.round(width * picture.height / picture.width);
    this.canvas.style.width = width + 'px';
    this.canvas.style.height = height + 'px';
    if (!window.ResizeObserver) this.resized(null);
  }

  // The canvas in device pixels, exactly, where the browser tells them.
  resized(entry) {
    let width, height;
    if (entry && entry.devicePixelContentBoxSize) {
      width = entry.devicePixelContentBoxSize[0].inlineSize;
      height = entry.devicePixelContentBoxSize[0].blockSize;
    } else {
      const ratio = window.devicePixelRatio || 1;
      const box = this.canvas.getBoundingClientRect();
      width = Math.round(box.width * ratio);
      height = Math.round(box.height * ratio);
    }
    if (width === 0 || height === 0) return;
    if (width === this.deviceWidth && height === this.deviceHeight) return;
    this.deviceWidth = width;
    this.deviceHeight = height;
    this.canvas.width = width;
    this.canvas.height = height;
    if (this.picture.width > 0) this.paint(0, 0, this.picture.width, this.picture.height);
  }

  // Paints the picture's box x, y, width, height onto the canvas.
  paint(x, y, width, height) {
    const picture = this.picture, canvas = this.canvas;
    if (picture.width === 0 || canvas.width === 0) return;
    const factor = Math.max(1, Math.ceil(canvas.width / picture.width), Math.ceil(canvas.height / picture.height));
    const blocks = this.blocks;
    if (factor !== this.factor || blocks.width !== picture.width * factor ||
        blocks.height !== picture.height * factor) {
      this.factor = factor;
      blocks.width = picture.width * factor;
      blocks.height = picture.height * factor;
      x = 0, y = 0, width = picture.width, height = picture.height;
    }
    const blockContext = blocks.getContext('2d');
    blockContext.imageSmoothingEnabled = false;
    blockContext.drawImage(picture, x, y, width, height, x * factor, y * factor, width * factor, height * factor);
    const context = canvas.getContext('2d');
    const scaleX = canvas.width / blocks.width, scaleY = canvas.height / blocks.height;
    if (scaleX === 1 && scaleY === 1) {
      context.imageSmoothingEnabled = false;
      context.drawImage(blocks, x * factor, y * factor, width * factor, height * factor,
                        x * factor, y * factor, width * factor, height * factor);
      return;
    }
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    if (width === picture.width && height === picture.height) {
      context.drawImage(blocks, 0, 0, canvas.width, canvas.height);
      return;
    }
    // A part: the smoothing reads a little around each pixel, so a margin of one
    // picture pixel is drawn with it, and only the part's own pixels are kept.
    const left = Math.max(0, x - 1), top = Math.max(0, y - 1);
    const right = Math.min(picture.width, x + width + 1), bottom = Math.min(picture.height, y + height + 1);
    const clipLeft = Math.floor(x * factor * scaleX), clipTop = Math.floor(y * factor * scaleY);
    const clipRight = Math.ceil((x + width) * factor * scaleX);
    const clipBottom = Math.ceil((y + height) * factor * scaleY);
    context.save();
    context.beginPath();
    context.rect(clipLeft, clipTop, clipRight - clipLeft, clipBottom - clipTop);
    context.clip();
    context.drawImage(blocks, left * factor, top * factor, (right - left) * factor, (bottom - top) * factor,
                      left * factor * scaleX, top * factor * scaleY, (right - left) * factor * scaleX,
                      (bottom - top) * factor * scaleY);
    context.restore();
  }

  // The picture as a PNG file's bytes, through the browser's encoder.
  static pngBytes(image) {
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    canvas.getContext('2d').putImageData(image, 0, 0);
    return new Promise((resolve) => canvas.toBlob((blob) => {
      if (blob === null) {
        resolve(null);
        return;
      }
      blob.arrayBuffer().then((buffer) => resolve(new Uint8Array(buffer)));
    }, 'image/png'));
  }
}
