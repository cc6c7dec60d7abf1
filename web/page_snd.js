// page_snd.js -- the page's sound (snd_web.cpp): the game pushes its mix between frames, Web Audio plays it from a queue.
(function (local) {
  const PLAY_FRAMES = 2048;                         // frames Web Audio plays per callback
  const AHEAD_FRAMES = 4096;                        // the game keeps this much queued
  const QUEUE_FRAMES = 16384;
  const FULL_SCALE = 32768;                         // a 16-bit sample's full scale
  let soundRate = 0, audio = null;
  const queue = [new Float32Array(QUEUE_FRAMES), new Float32Array(QUEUE_FRAMES)];
  let queueRead = 0, queueWrite = 0;                // frame counters; the queue holds write - read
  function startSound() {
    if (audio || !soundRate || local.isEnded()) return;
    try {
      audio = new AudioContext({ sampleRate: soundRate });
    } catch (err) {
      console.warn('no sound:', err.message);
      return;
    }
    const node = audio.createScriptProcessor(PLAY_FRAMES, 0, 2);
    node.onaudioprocess = (e) => {
      const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      for (let i = 0; i < left.length; i++) {
        if (queueRead < queueWrite) {
          left[i] = queue[0][queueRead % QUEUE_FRAMES];
          right[i] = queue[1][queueRead % QUEUE_FRAMES];
          queueRead++;
        } else {
          left[i] = right[i] = 0;
        }
      }
    };
    node.connect(audio.destination);
    audio.resume();
  }
  // A touch lets the page make sound only when the finger is lifted.
  for (const type of ['pointerdown', 'pointerup', 'keydown']) window.addEventListener(type, (e) => { if (e.isTrusted) startSound(); }, true);
  local.closeSound = () => { if (audio) audio.close(); };

  Object.assign(Module.page, {
    soundWanted(rate) { soundRate = rate; },
    audioState() { return audio ? audio.state : 'none'; },
    soundRoom() {
      if (!audio || audio.state !== 'running' || local.isEnded()) return 0;
      return Math.max(0, AHEAD_FRAMES - (queueWrite - queueRead));
    },
    soundPush(ptr, n) {
      const at = ptr >> 1;
      for (let i = 0; i < n; i++, queueWrite++) {
        queue[0][queueWrite % QUEUE_FRAMES] = HEAP16[at + 2 * i] / FULL_SCALE;
        queue[1][queueWrite % QUEUE_FRAMES] = HEAP16[at + 2 * i + 1] / FULL_SCALE;
      }
    },
  });
})(pageLocal);
