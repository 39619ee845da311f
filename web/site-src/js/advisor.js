// The Tactic Advisor's searches in workers (js/advisor_worker.js), one per side where the
// browser has the cores. The program hands a side's search away and takes the answer back as
// an action of its own; a newer search of a side supersedes one not yet answered, and until
// every side's latest answer is in, the window keeps its last settled lines, marked as updating.
import { state, call, timings } from './state.js';

const slots = [];           // {worker, busy, waiting: {side: message}}
const latest = [0, 0];      // the latest ticket handed away, per side
const delivered = [0, 0];   // the latest ticket the program took, per side
let markTimer = 0;

function slotFor(side) {
  if (!slots.length) {
    // A core is left for the main thread: two workers where there are three cores or more.
    const count = (navigator.hardwareConcurrency || 1) >= 3 ? 2 : 1;
    for (let i = 0; i < count; ++i) {
      const worker = new Worker(new URL('./advisor_worker.js', import.meta.url));
      const slot = { worker, busy: false, waiting: {} };
      worker.onmessage = (e) => answered(slot, e.data);
      worker.onerror = (e) => console.error('pugnet: the advisor\'s worker failed: ' + (e.message || e));
      slots.push(slot);
    }
  }
  return slots[(side - 1) % slots.length];
}

function post(slot, message) {
  slot.busy = true;
  slot.worker.postMessage(message);
}

export function adviseAway(side, ticket, job) {
  latest[side - 1] = ticket;
  showUpdating();
  const slot = slotFor(side);
  const message = { side, ticket, job };
  if (slot.busy) slot.waiting[side] = message;
  else post(slot, message);
}

function answered(slot, a) {
  slot.busy = false;
  const next = slot.waiting[1] || slot.waiting[2];
  if (next) {
    delete slot.waiting[next.side];
    post(slot, next);
  }
  timings.advisorWorker.push(a.ms);
  if (timings.advisorWorker.length > 1000) timings.advisorWorker.shift();
  deliver(a);
}

// The answers to every side's latest search go to the program together, in one action, once
// all are in and the program can take an action; a superseded answer is dropped.
const answers = [null, null];

function deliver(a) {
  if (a.ticket !== latest[a.side - 1]) return;
  answers[a.side - 1] = a;
  deliverAll();
}

function deliverAll() {
  const due = [0, 1].filter((i) => latest[i] !== delivered[i]);
  if (due.some((i) => !answers[i] || answers[i].ticket !== latest[i])) return;
  const args = [];
  for (const i of [0, 1]) {
    const a = due.includes(i) ? answers[i] : null;
    args.push(a ? a.ticket : 0, a && a.ok ? a.text : '', a && !a.ok ? a.text : '');
  }
  const done = call('pugweb_advice', ['number', 'string', 'string', 'number', 'string', 'string'], args);
  if (!done) {
    setTimeout(deliverAll, 5);
    return;
  }
  const tickets = due.map((i) => [i, answers[i].ticket]);
  done.then(() => {
    for (const [i, ticket] of tickets) {
      delivered[i] = ticket;
      if (answers[i] && answers[i].ticket === ticket) answers[i] = null;
    }
    if (settled()) {
      timings.advisorSettled = performance.now();
      showUpdating();
    }
  });
}

// Every side's latest search answered and shown.
export function settled() {
  return latest[0] === delivered[0] && latest[1] === delivered[1];
}

// Marks the window for assistive technology at once, and on the screen if the answer takes
// longer than a glance, so that quick answers do not flicker.
function showUpdating() {
  const form = state.forms.find((f) => f.desc.name === 'frmadvisor');
  if (!form) return;
  const busy = !settled();
  form.el.setAttribute('aria-busy', busy ? 'true' : 'false');
  clearTimeout(markTimer);
  if (!busy) form.el.classList.remove('pw-updating');
  else markTimer = setTimeout(() => form.el.classList.toggle('pw-updating', !settled()), 150);
}

// How many workers search (for measurements): 0 before the first search.
export function workerCount() {
  return slots.length;
}
