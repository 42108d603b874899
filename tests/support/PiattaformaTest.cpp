/*
 * Implements the test platform on a virtual clock: `avanza`, `elaboraEventi` and `attendiEventi`
 * all drive `eseguiProssimo`, which runs whichever comes first, the earliest scripted event or the
 * earliest timer tick. `creaForm` records which window owns each control and menu item and
 * registers its timers, and `distruggiForm` forgets them, so `destinatario` can tell whether input
 * reaches an element. Simulated input calls handlers only when the element is reachable, enabled
 * and shown, with a message box or a modal window on top blocking the rest. Message, input and
 * file boxes consume queued answers and throw `ErroreScript` when none fits. Entries added through
 * `annota` also reach `allAnnotazione`; writes and repaints are appended to `registro` directly
 * and do not.
 */
#include "PiattaformaTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/system/RegoleSistema.h"
#include "forms/ModGenerale.h"

namespace velmo::test {

namespace {

// Each control of a window, containers' children included.
void perOgniControllo(const Form& form, const std::function<void(Controllo&)>& f) {
  // A `std::function` lets the lambda call itself; the walk is depth-first, visiting each parent
  // before its children.
  std::function<void(Controllo&)> visita = [&](Controllo& c) {
    f(c);
    if (auto* cont = dynamic_cast<Contenitore*>(&c))
      for (Controllo* figlio : cont->figli()) visita(*figlio);
  };
  for (Controllo* c : form.controlli()) visita(*c);
}

// Logs the message and returns the error, so callers write `throw errore(...)`.
ErroreScript errore(std::string cosa) {
  std::fprintf(stderr, "script: %s\n", cosa.c_str());
  return ErroreScript{std::move(cosa)};
}

// A control counts as shown only if it and every ancestor reached through `padre()` are visible.
bool visibileSulloSchermo(const Controllo& c) {
  for (const Controllo* x = &c; x; x = x->padre())
    if (!x->visible()) return false;
  return true;
}

}  // namespace

PiattaformaTest::PiattaformaTest() = default;
PiattaformaTest::~PiattaformaTest() = default;

void PiattaformaTest::alle(double tempo, std::function<void()> evento) {
  // A time already past is clamped to now. Events at equal times run in the order they were
  // scripted, because the multimap inserts each at the end of its equal range.
  script_.emplace(std::max(tempo, adesso_), std::move(evento));
}

void PiattaformaTest::avanza(double secondi) {
  // Example: at 2 s, `avanza(3)` runs everything due up to 5 s, including events that handlers
  // schedule within that span, then sets the clock to 5 s even when nothing was due.
  const double fine = adesso_ + secondi;
  while (eseguiProssimo(fine)) {
  }
  adesso_ = fine;
}

Form* PiattaformaTest::destinatario(const void* elemento) const {
  // An element never registered, or whose window has been unloaded, gets no input.
  const auto it = padroni_.find(elemento);
  if (it == padroni_.end()) return nullptr;
  // Any open message box blocks every window; an open modal window blocks all but itself.
  if (!messaggiAperti_.empty() || (!modali_.empty() && modali_.back() != it->second)) return nullptr;
  return it->second;
}

namespace {

// Handlers may unload the window: each is called on a copy.
template <class F, class... A>
void chiama(const F& gestore, A&&... argomenti) {
  if (!gestore) return;
  // The handler may unload its window and destroy the `std::function` it lives in; the copy keeps
  // the callable alive until the call returns.
  const F copia = gestore;
  copia(std::forward<A>(argomenti)...);
}

}  // namespace

namespace {

// Controls of the kinds with down, up and (if any) click handlers.
template <class C>
void clicSu(C& c, int pulsante, const std::function<bool()>& raggiungibile) {
  // Reachability is tested again before Click because the MouseDown and MouseUp handlers may
  // disable or hide the control, or open a modal window.
  if (!raggiungibile()) return;
  chiama(c.onMouseDown, EventoMouse{pulsante, 0, 0, 0});
  chiama(c.onMouseUp, EventoMouse{pulsante, 0, 0, 0});
  // The C++20 requires-expression compiles the Click step only for control types that have
  // `onClick`; button 1 is the left one.
  if constexpr (requires { c.onClick; })
    if (pulsante == 1 && raggiungibile()) chiama(c.onClick);
}

}  // namespace

std::function<bool()> PiattaformaTest::raggiungibile(const Controllo& c) const {
  // The lambda holds `c` by reference and evaluates the conditions each time it is called, so it
  // sees their state at that moment.
  return [this, &c] { return destinatario(&c) && c.enabled() && visibileSulloSchermo(c); };
}

void PiattaformaTest::clic(Immagine& img) { clicSu(img, 1, raggiungibile(img)); }
void PiattaformaTest::clicDestro(Immagine& img) { clicSu(img, 2, raggiungibile(img)); }
void PiattaformaTest::clic(Etichetta& l) { clicSu(l, 1, raggiungibile(l)); }
void PiattaformaTest::clicDestro(Etichetta& l) { clicSu(l, 2, raggiungibile(l)); }
void PiattaformaTest::clic(Contenitore& c) { clicSu(c, 1, raggiungibile(c)); }

void PiattaformaTest::sorvola(Etichetta& l) {
  if (raggiungibile(l)()) chiama(l.onMouseMove, EventoMouse{0, 0, 0, 0});
}

void PiattaformaTest::spostaMouse(int x, int y) {
  posizioneMouse = {x, y};
  annota("mouse " + std::to_string(x) + "," + std::to_string(y));
}

void PiattaformaTest::attiva(Form& form) {
  // Only whether the window is loaded is checked, so activation reaches a window even while it is
  // under a modal one.
  if (form.loaded()) form.Form_Activate();
}

void PiattaformaTest::disattiva(Form& form) {
  if (form.loaded()) form.Form_Deactivate();
}

void PiattaformaTest::clic(Pulsante& p) {
  // A button receives its Click only, with no MouseDown or MouseUp.
  if (destinatario(&p) && p.enabled() && visibileSulloSchermo(p)) chiama(p.onClick);
}

void PiattaformaTest::scegli(VoceMenu& voce) {
  if (destinatario(&voce) && voce.attivabile()) chiama(voce.onClick);
}

void PiattaformaTest::tasto(Form& form, int codice, int shift) {
  premi(form, codice, shift);
  rilascia(form, codice, shift);
}

bool PiattaformaTest::tastoDiMenuOPulsante(Form& form, int codice, int shift) {
  if (VoceMenu* voce = form.voceDelTasto(codice, shift)) {
    scegli(*voce);
    return true;
  }
  if (Pulsante* pulsante = form.pulsanteDelTasto(codice, shift)) {
    clic(*pulsante);
    return true;
  }
  return false;
}

void PiattaformaTest::premi(Form& form, int codice, int shift) {
  if (!destinatario(&form)) return;
  // Counted down before it acts: a menu's key may open a modal window.
  tenuti_[codice] = {&form, false};
  if (tastoDiMenuOPulsante(form, codice, shift)) return;
  // This is set only after the accelerator check fails, so a key taken by a menu item or button
  // never gets a KeyUp.
  tenuti_[codice].keyDown = true;
  form.Form_KeyDown(codice, shift);
}

void PiattaformaTest::ripeti(Form& form, int codice, int shift) {
  const auto it = tenuti_.find(codice);
  // A repeat is dropped if the key is not held, went down in another window, or that window is now
  // blocked; each repeat tries the accelerator again.
  if (it == tenuti_.end() || it->second.form != &form || !destinatario(&form)) return;
  if (!tastoDiMenuOPulsante(form, codice, shift) && it->second.keyDown) form.Form_KeyDown(codice, shift);
}

void PiattaformaTest::rilascia(Form& form, int codice, int shift) {
  const auto it = tenuti_.find(codice);
  if (it == tenuti_.end()) return;
  // The entry is copied and erased even when no KeyUp is delivered, for instance because a modal
  // window now covers the one where the key went down.
  const TastoGiu giu = it->second;
  tenuti_.erase(it);
  if (giu.form == &form && giu.keyDown && destinatario(&form)) form.Form_KeyUp(codice, shift);
}

void PiattaformaTest::premiConLettore(ZonaTastiera& zona) {
  if (raggiungibile(zona)()) chiama(zona.onClick);
}

void PiattaformaTest::premiConLettore(Immagine& img) {
  if (raggiungibile(img)()) chiama(img.onClick);
}

void PiattaformaTest::chiudi(Form& form) {
  // Only the close request is raised; whether the window unloads is up to its handler.
  if (destinatario(&form)) form.Form_QueryClose();
}

void PiattaformaTest::chiudiMessaggio() {
  if (messaggiAperti_.empty()) return;
  if (messaggiAperti_.back() == Pulsanti::ok) {
    // The wait loop in `msgBox` reads and clears this flag, which ends the delay early; the box
    // still returns its scripted answer.
    messaggioChiuso_ = true;
    return;
  }
  // A box with other buttons only gets this entry in the record and stays open.
  annota("msg ignora Esc");
}

void PiattaformaTest::annota(std::string voce) {
  registro.push_back(std::move(voce));
  if (allAnnotazione) {
    // The observer is copied because it may assign a new `allAnnotazione` while it runs.
    const auto osservatore = allAnnotazione;  // it may replace itself
    osservatore(registro.back());
  }
}

// Example: with `inizioGiorno` 36000 and 54000 virtual seconds elapsed, the sum is 90000, which
// wraps to 3600.
double PiattaformaTest::oraDelGiorno() { return std::fmod(inizioGiorno + adesso_, 86400.0); }

bool PiattaformaTest::eseguiProssimo(double limite) {
  // `min_element` returns the first of several equal minima, so ties between timers go to the one
  // created first. Stopped timers sit at infinity.
  auto timer = std::min_element(orologi_.begin(), orologi_.end(),
                                [](const Orologio& a, const Orologio& b) { return a.prossimo < b.prossimo; });
  const double tTimer = timer == orologi_.end() ? INFINITY : timer->prossimo;
  const double tScript = script_.empty() ? INFINITY : script_.begin()->first;
  if (std::min(tTimer, tScript) > limite) return false;
  // When a scripted event and a timer tick fall due at the same time, the scripted event runs
  // first.
  if (tScript <= tTimer) {
    // The event is moved out and erased before it runs, so a nested loop inside it, such as a
    // modal window's wait, cannot run it a second time.
    auto evento = std::move(script_.begin()->second);
    adesso_ = std::max(adesso_, tScript);
    script_.erase(script_.begin());
    evento();
  } else {
    adesso_ = std::max(adesso_, tTimer);
    Timer* t = timer->timer;
    // Re-armed before the handler runs, so the handler may stop or change it.
    timer->prossimo = tTimer + t->interval() / 1000.0;
    if (t->onTimer) t->onTimer();
  }
  return true;
}

void PiattaformaTest::elaboraEventi() {
  while (eseguiProssimo(adesso_)) {
  }
}

void PiattaformaTest::attendiEventi(double scadenza) {
  // At most one item is processed per call. If nothing falls due by `scadenza`, the clock jumps to
  // it, so callers loop until their own condition holds.
  if (!eseguiProssimo(scadenza)) adesso_ = std::max(adesso_, scadenza);
}

void PiattaformaTest::arma(Timer& t, const Form& form) {
  auto o = std::find_if(orologi_.begin(), orologi_.end(), [&t](const Orologio& x) { return x.timer == &t; });
  // A timer that is no longer registered, because its window was unloaded, is left alone.
  if (o == orologi_.end()) return;
  const bool fermo = !t.attivo() || (t.soloSeVisibile() && nascoste_.count(&form));
  // Re-arming restarts a full interval from now: a 1000 ms timer whose window is shown again at
  // 7.3 s next fires at 8.3 s.
  o->prossimo = fermo ? INFINITY : adesso_ + t.interval() / 1000.0;
}

void PiattaformaTest::registraTimer(Controllo& c, const Form& form) {
  auto* t = dynamic_cast<Timer*>(&c);
  if (!t) return;
  orologi_.push_back({t});
  // Only the changes the timer names restart it.
  t->osserva([this, t, &form, prima = t->avvio()]() mutable {
    if (t->avvio() == prima) return;
    prima = t->avvio();
    arma(*t, form);
  });
  arma(*t, form);
}

void PiattaformaTest::vedi(Form& form, bool vista) {
  // Reporting the current state again does nothing, so running timers are not restarted.
  if (vista == !nascoste_.count(&form)) return;
  if (vista)
    nascoste_.erase(&form);
  else
    nascoste_.insert(&form);
  // Only timers that hold while hidden are re-armed; the other timers keep their schedule.
  for (Timer* t : timerDi_[&form])
    if (t->soloSeVisibile()) arma(*t, form);
}

void PiattaformaTest::creaForm(Form& form) {
  // The window is mapped to itself so that key presses and close requests aimed at it pass
  // `destinatario`.
  padroni_[&form] = &form;
  if (lettoreSchermo) form.setSegnoFuoco(true);
  perOgniControllo(form, [&](Controllo& c) {
    padroni_[&c] = &form;
    registraTimer(c, form);
    if (auto* t = dynamic_cast<Timer*>(&c)) timerDi_[&form].push_back(t);
  });
  std::function<void(VoceMenu&)> menu = [&](VoceMenu& m) {
    padroni_[&m] = &form;
    for (VoceMenu* v : m.voci()) menu(*v);
  };
  for (VoceMenu* m : form.menuBar()) menu(*m);
}

void PiattaformaTest::mostraForm(Form& form, bool modale) {
  annota("mostra " + form.nome());
  // The window is pushed before its activation, so it already blocks the others while its Activate
  // handler runs.
  if (modale) modali_.push_back(&form);
  // A window shown becomes the active one; its handler may already wait
  // or unload it, with the window blocking the others as it does on screen.
  form.Form_Activate();
  if (!modale) return;
  // Each pass runs one due item or advances the clock, and the loop continues until something
  // unloads the window.
  while (form.loaded()) {
    // With no scripted event left, the loop throws instead of waiting; the window is popped first
    // so `modali_` stays balanced.
    if (script_.empty()) {
      modali_.pop_back();
      throw errore("modal window " + form.nome() + " left open by the script");
    }
    attendiEventi(INFINITY);
  }
  modali_.pop_back();
}

void PiattaformaTest::distruggiForm(Form& form) {
  annota("scarica " + form.nome());
  std::erase_if(padroni_, [&form](const auto& voce) { return voce.second == &form; });
  // Keys still held in this window are dropped, so releasing them later does nothing.
  std::erase_if(tenuti_, [&form](const auto& voce) { return voce.second.form == &form; });
  for (Timer* t : timerDi_[&form]) {
    t->osserva(nullptr);
    std::erase_if(orologi_, [t](const Orologio& o) { return o.timer == t; });
  }
  timerDi_.erase(&form);
  nascoste_.erase(&form);
}

void PiattaformaTest::mostraMenuPopup(Form&, VoceMenu& menu) {
  std::string voci;
  for (const VoceMenu* v : menu.voci())
    if (v->visible()) voci += (voci.empty() ? "" : "|") + v->caption();
  popup.push_back(voci);
  annota("popup " + menu.caption());
}

Risposta PiattaformaTest::msgBox(const std::string& testo, Pulsanti pulsanti, Icona icona,
                                 const std::string& titolo) {
  messaggi.push_back({testo, pulsanti, icona, titolo, adesso_});
  annota("msg " + testo);
  // By default, an OK box closes at once as OK.
  RispostaScritta r{Risposta::ok, 0};
  if (pulsanti == Pulsanti::ok) {
    // An OK box consumes a queued answer only when it is OK, such as `rispondi(ok, 2)` to keep the
    // box open for two seconds; any other answer stays queued for the next question.
    if (!risposte_.empty() && risposte_.front().risposta == Risposta::ok) {
      r = risposte_.front();
      risposte_.pop_front();
    }
  } else {
    if (risposte_.empty()) throw errore("unanswered question: " + testo);
    // The front answer is taken whatever it is; it is not checked against the box's buttons.
    r = risposte_.front();
    risposte_.pop_front();
  }
  if (r.dopo > 0) {
    // The box stays open while time runs; it blocks input, not timers.
    messaggiAperti_.push_back(pulsanti);
    const double fine = adesso_ + r.dopo;
    try {
      while (adesso_ < fine && !std::exchange(messaggioChiuso_, false)) attendiEventi(fine);
    } catch (...) {
      messaggiAperti_.pop_back();
      throw;
    }
    messaggiAperti_.pop_back();
  }
  return r.risposta;
}

std::optional<std::string> PiattaformaTest::inputBox(const std::string& testo, const std::string& titolo,
                                                     const std::string& predefinito) {
  input.push_back({testo, titolo, predefinito});
  annota("input " + testo);
  if (risposteInput_.empty()) throw errore("unanswered input box: " + testo);
  auto r = risposteInput_.front();
  risposteInput_.pop_front();
  return r;
}

std::optional<std::string> PiattaformaTest::dialogoApri(const DialogoFile& d) { return dialogo("apri ", d); }

std::optional<std::string> PiattaformaTest::dialogoSalva(const DialogoFile& d) { return dialogo("salva ", d); }

void PiattaformaTest::annuncia(const Form& form, const std::string& testo) {
  if (form.loaded()) annunci.push_back(testo);
}

void PiattaformaTest::daiFuoco(Form& form, ZonaTastiera& zona) {
  if (!form.loaded()) return;
  fuoco = &zona;
  // Giving focus also turns the window's focus mark on, even when no screen reader is running.
  form.setSegnoFuoco(true);
  if (zona.onGotFocus) zona.onGotFocus();
}

std::optional<std::string> PiattaformaTest::dialogo(const std::string& voce, const DialogoFile& d) {
  dialoghi.push_back(d);
  annota(voce + d.titolo);
  // The callback runs before the answer is checked, so it may queue the answer with
  // `rispondiDialogo`.
  if (alDialogo) alDialogo(d);
  if (risposteDialogo_.empty()) throw errore("unanswered dialog: " + d.titolo);
  auto r = risposteDialogo_.front();
  risposteDialogo_.pop_front();
  return r;
}

void PiattaformaTest::suonaRisorsa(const std::string& id) {
  suoni.push_back({id, adesso_});
  annota("suono " + id);
}

void PiattaformaTest::suonaFile(const std::string& percorso) {
  suoni.push_back({percorso, adesso_});
  annota("suono " + percorso);
}

void PiattaformaTest::fermaSuono() { ++fermate; }

void PiattaformaTest::beep() {
  ++beepSuonati;
  annota("beep");
}

void PiattaformaTest::guasto(const char* operazione) const {
  if (guasti.count(operazione)) throw std::runtime_error(std::string("guasto di prova: ") + operazione);
}

bool PiattaformaTest::cambiaRisoluzione(Dimensioni d) {
  guasto("cambiaRisoluzione");
  // The new size is accepted only when `pfuncModoCheMostra` finds a listed mode that shows it,
  // taking the quarter turn into account.
  const bool offerto = pfuncModoCheMostra(modi, d, schermoGirato).has_value();
  annota("risoluzione " + std::to_string(d.larghezza) + "x" + std::to_string(d.altezza) + (offerto ? "" : " rifiutata"));
  if (offerto) schermo_ = d;
  return offerto;
}

std::vector<Dimensioni> PiattaformaTest::modiDisplay() {
  std::vector<Dimensioni> visibili;
  for (const Dimensioni& m : modi) visibili.push_back(pfuncDimensioniVisibili(m, schermoGirato));
  return visibili;
}

std::optional<std::uintmax_t> PiattaformaTest::dimensioneFile(const std::string& percorso) {
  const auto f = file.find(percorso);
  if (f == file.end()) return std::nullopt;
  return f->second.contenuto.size();
}

bool PiattaformaTest::impostaSolaLettura(const std::string& percorso) {
  const auto f = file.find(percorso);
  if (f == file.end()) return false;
  f->second.solaLettura = true;
  return true;
}

bool PiattaformaTest::togliSolaLettura(const std::string& percorso) {
  const auto f = file.find(percorso);
  if (f == file.end()) return false;
  f->second.solaLettura = false;
  return true;
}

std::string PiattaformaTest::leggiFile(const std::string& percorso) {
  const auto f = file.find(percorso);
  // A missing file throws rather than returning empty text; `letture` counts only successful
  // reads.
  if (f == file.end()) throw std::runtime_error("No such file or directory");
  if (f->second.illeggibile) throw std::runtime_error("Permission denied");
  ++letture;
  return f->second.contenuto;
}

bool PiattaformaTest::sostituisciFile(const std::string& percorso, const std::string& contenuto) {
  const auto f = file.find(percorso);
  // The read-only flag blocks only files that already exist; `scrittureRifiutate` blocks every
  // write.
  if (scrittureRifiutate || (f != file.end() && f->second.solaLettura)) return false;
  // This creates the file if it is absent and keeps the flags of an existing one.
  file[percorso].contenuto = contenuto;
  scritture.emplace_back(percorso, contenuto);
  registro.push_back("scrivi " + percorso);
  return true;
}

Rettangolo PiattaformaTest::rettangoloFinestra(const Form& form) {
  if (!form.loaded()) return {};
  // Example: a window of 4800 by 3600 twips at 100,80 spans to 420,320; integer division drops any
  // remainder.
  return {sinistraFinestre, altoFinestre, sinistraFinestre + form.width() / 15, altoFinestre + form.height() / 15};
}

void PiattaformaTest::disegnaRettangolo(const Rettangolo& r, Colore riempimento) {
  rettangoli.push_back({r, riempimento, adesso_});
}

void PiattaformaTest::ridisegna(const Controllo& c) {
  ridisegnati.push_back(&c);
  registro.push_back("ridisegna");
}

bool PiattaformaTest::apriIndirizzo(const std::string& indirizzo) {
  indirizziAperti.push_back(indirizzo);
  return true;
}

void PiattaformaTest::termina(int codice) {
  // The entry is recorded before the throw, so observers see the termination.
  annota("termina");
  throw ProgrammaTerminato{codice};
}

}  // namespace velmo::test
