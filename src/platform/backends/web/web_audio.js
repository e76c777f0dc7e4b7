// The browser's half of WebAudio (web_audio.h): one AudioBuffer per clip, a buffer source and a
// gain per voice, and a master gain for the headroom. A buffer keeps the clip's samples at their
// 16-bit scale, which a float holds exactly: a mono clip is then copied by the browser itself,
// in a fraction of the time a loop takes over the music's two million samples, and the master
// gain brings them down to the speakers' range. A buffer source cannot pause or start again, so
// a voice keeps its place in the clip and a paused one resumes on a new source there.
mergeInto(LibraryManager.library, {
  $TesselAudio: {
    context: null,
    master: null,
    buffers: {},
    voices: {},
    played: {}, // clip name -> voices started: what the browser test hears

    // The page's one context: made at the first touch (audio_unlock.js) or when the game opens
    // its sound, whichever comes first.
    Context: function () {
      if (!TesselAudio.context) {
        var Maker = window.AudioContext || window.webkitAudioContext;
        if (!Maker) return null;
        try {
          TesselAudio.context = new Maker();
        } catch (e) {
          return null;
        }
      }
      return TesselAudio.context;
    },

    // Seconds into the clip, now.
    Place: function (voice) {
      var at = voice.offset;
      if (voice.node) at += (TesselAudio.context.currentTime - voice.startedAt) * voice.rate;
      var length = voice.buffer.duration;
      return voice.loop && length > 0 ? at % length : Math.min(at, length);
    },

    Start: function (voice, at) {
      var context = TesselAudio.context;
      var node = context.createBufferSource();
      node.buffer = voice.buffer;
      node.loop = voice.loop;
      node.playbackRate.value = voice.rate;
      node.connect(voice.gain);
      node.onended = function () {
        if (voice.node !== node) return;
        voice.node = null;
        voice.offset = voice.buffer.duration;
        voice.ended = true;
      };
      node.start(0, at);
      voice.node = node;
      voice.offset = at;
      voice.startedAt = context.currentTime;
    },

    Halt: function (voice) {
      var node = voice.node;
      if (!node) return;
      voice.offset = TesselAudio.Place(voice);
      voice.node = null;
      node.onended = null;
      node.stop();
      node.disconnect();
    },
  },

  tessel_web_audio_open__deps: ['$TesselAudio'],
  tessel_web_audio_open: function (headroom) {
    var context = TesselAudio.Context();
    if (!context) return 0;
    if (!TesselAudio.master) {
      TesselAudio.master = context.createGain();
      TesselAudio.master.connect(context.destination);
    }
    TesselAudio.master.gain.value = headroom / 32768;
    return 1;
  },

  // Interleaved 16-bit samples into the browser's form, planar floats.
  tessel_web_audio_buffer__deps: ['$TesselAudio'],
  tessel_web_audio_buffer: function (id, name, samples, frames, channels, rate) {
    var buffer;
    try {
      buffer = TesselAudio.context.createBuffer(channels, frames, rate);
    } catch (e) {
      return 0;
    }
    var first = samples >> 1;
    if (channels === 1) {
      buffer.getChannelData(0).set(HEAP16.subarray(first, first + frames));
    } else {
      for (var c = 0; c < channels; c++) {
        var out = buffer.getChannelData(c);
        for (var i = 0, at = first + c; i < frames; i++, at += channels) out[i] = HEAP16[at];
      }
    }
    TesselAudio.buffers[id] = {buffer: buffer, name: UTF8ToString(name)};
    return 1;
  },

  tessel_web_audio_free_buffer__deps: ['$TesselAudio'],
  tessel_web_audio_free_buffer: function (id) {
    delete TesselAudio.buffers[id];
  },

  tessel_web_audio_play__deps: ['$TesselAudio'],
  tessel_web_audio_play: function (id, bufferId, gain, rate, loop) {
    var clip = TesselAudio.buffers[bufferId];
    if (!clip) return 0;
    var voice = {buffer: clip.buffer, gain: TesselAudio.context.createGain(), rate: rate, loop: !!loop};
    voice.gain.gain.value = gain;
    voice.gain.connect(TesselAudio.master);
    TesselAudio.Start(voice, 0);
    TesselAudio.voices[id] = voice;
    TesselAudio.played[clip.name] = (TesselAudio.played[clip.name] || 0) + 1;
    return 1;
  },

  tessel_web_audio_set__deps: ['$TesselAudio'],
  tessel_web_audio_set: function (id, gain, rate, loop) {
    var voice = TesselAudio.voices[id];
    if (!voice) return;
    voice.gain.gain.value = gain;
    if (rate !== voice.rate) {
      voice.offset = TesselAudio.Place(voice);
      voice.startedAt = TesselAudio.context.currentTime;
      voice.rate = rate;
      if (voice.node) voice.node.playbackRate.value = rate;
    }
    voice.loop = !!loop;
    if (voice.node) voice.node.loop = voice.loop;
  },

  tessel_web_audio_pause__deps: ['$TesselAudio'],
  tessel_web_audio_pause: function (id) {
    var voice = TesselAudio.voices[id];
    if (voice && voice.node) TesselAudio.Halt(voice);
  },

  tessel_web_audio_resume__deps: ['$TesselAudio'],
  tessel_web_audio_resume: function (id) {
    var voice = TesselAudio.voices[id];
    if (!voice || voice.node || voice.ended) return;
    if (!voice.loop && voice.offset >= voice.buffer.duration)
      voice.ended = true;
    else
      TesselAudio.Start(voice, voice.offset);
  },

  tessel_web_audio_stop__deps: ['$TesselAudio'],
  tessel_web_audio_stop: function (id) {
    var voice = TesselAudio.voices[id];
    if (!voice) return;
    TesselAudio.Halt(voice);
    voice.gain.disconnect();
    delete TesselAudio.voices[id];
  },

  // Paused voices are not playing; one that has played out is not either.
  tessel_web_audio_playing__deps: ['$TesselAudio'],
  tessel_web_audio_playing: function (id) {
    var voice = TesselAudio.voices[id];
    return voice && voice.node ? 1 : 0;
  },
});
