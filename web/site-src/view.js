// The view without the program, for a page that builds forms itself (loaded as a plain script):
// sets the global `pugView` once its modules are loaded.
import('./js/view.js');
