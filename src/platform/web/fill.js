// How large the page draws the game: the largest size at which the whole
// picture fits the room that the screen leaves it. A desktop browser takes a
// whole number of device pixels per game pixel, every game pixel the same
// size: its window is the player's to resize. A touch screen takes the exact
// fraction, drawn nearest-neighbour (a game pixel a device pixel wider than
// its neighbour here and there, never blurred), so the picture follows the
// room: a browser's bar shown or hidden changes it by no more than the bar.
// A whole number there would leave the picture short of the room by up to a
// tenth and jump by that tenth where the room passes the next one. Where not
// even one device pixel per game pixel fits, the picture is shrunk to fit,
// smoothed. `room` is in CSS pixels, `ratio` the device pixels per CSS pixel.
// Returns the picture's size in CSS pixels, at whole device pixels, and
// whether it is drawn pixelated.
const canvasFill = ({ game, room, ratio, touch }) => {
  const fits = Math.max(0, Math.min(room[0] * ratio / game[0], room[1] * ratio / game[1]));
  const scale = fits >= 1 && !touch ? Math.floor(fits) : fits;
  return {
    width: Math.floor(game[0] * scale + 1e-9) / ratio,
    height: Math.floor(game[1] * scale + 1e-9) / ratio,
    pixelated: scale >= 1,
  };
};
