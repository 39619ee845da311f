// Start-up: the view first, then the program, which calls `pugView` from its first moment.
import './view.js';
// The offline copy and the offer of a new build, once the program has started.
import './update.js';

const program = document.createElement('script');
program.src = new URL('../pugcalc_web.js', import.meta.url).href;
program.async = true;
document.body.append(program);
