// The Tactic Advisor's searches off the page's main thread: pugcalc_advisor
// (web/advisor_worker.cpp) answers each job the page posts with the five texts of its side.
/* global PugAdvisor */
importScripts('../pugcalc_advisor.js');

const program = PugAdvisor({ locateFile: (name) => new URL('../' + name, self.location.href).href });

self.onmessage = async (e) => {
  const m = await program;
  const { side, ticket, job } = e.data;
  const t0 = performance.now();
  const at = m._malloc(job.length);
  m.HEAPU8.set(job, at);
  const answer = m.UTF8ToString(m._pugadvisor_search(at, job.length));
  m._free(at);
  self.postMessage({ side, ticket, ok: answer[0] === '1', text: answer.slice(1), ms: performance.now() - t0 });
};
