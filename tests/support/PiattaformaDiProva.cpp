/*
 * Simulates the window system for the forms on a virtual clock. Time moves only through avanza,
 * elaboraEventi and attendiEventi, which run scripted events and timers in time order. Each form's
 * controls and menu items are mapped to their form when it is created, and destinatario uses that
 * map to drop input while a message box is open or another form is modal. A key remembers the form
 * it went down in, so its repeats and release reach no other form. Message boxes, input boxes and
 * file dialogs take queued answers, and failures are forced by name.
 */
#include "PiattaformaDiProva.h"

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
  // Depth first: each container is visited before its children, at any depth.
  std::function<void(Controllo&)> visita = [&](Controllo& c) {
    f(c);
    if (auto* cont = dynamic_cast<Contenitore*>(&c))
      for (Controllo* figlio : cont->figli()) visita(*figlio);
  };
  for (Controllo* c : form.controlli()) visita(*c);
}

// Printed as well as returned, so the reason shows in the test output even if the exception is
// caught.
ErroreScript errore(std::string cosa) {
  std::fprintf(stderr, "script: %s\n", cosa.c_str());
  return ErroreScript{std::move(cosa)};
}

bool visibileSulloSchermo(const Controllo& c) {
  // A control counts as hidden if it or any ancestor reached through padre is hidden.
  for (const Controllo* x = &c; x; x = x->padre())
    if (!x->visible()) return false;
  return true;
}

}  // namespace

PiattaformaDiProva::PiattaformaDiProva() = default;
PiattaformaDiProva::~PiattaformaDiProva() = default;

void PiattaformaDiProva::alle(double tempo, std::function<void()> evento) {
  // Clamped to now, so an event asked for in the past runs at the next step instead of moving the
  // clock back.
  script_.emplace(std::max(tempo, adesso_), std::move(evento));
}

void PiattaformaDiProva::avanza(double secondi) {
  // Runs every event due by the end, including those that handlers schedule within the span, then
  // sets the clock to the end: at 2.0, avanza(0.5) runs a timer due at 2.3 and stops at 2.5.
  const double fine = adesso_ + secondi;
  while (eseguiProssimo(fine)) {
  }
  adesso_ = fine;
}

Form* PiattaformaDiProva::destinatario(const void* elemento) const {
  const auto it = padroni_.find(elemento);
  if (it == padroni_.end()) return nullptr;
  // An open message box blocks every form, and a modal form blocks all but itself, the last one
  // shown being the one that counts; elements not in the map, such as those of a destroyed form,
  // get null.
  if (!messaggiAperti_.empty() || (!modali_.empty() && modali_.back() != it->second)) return nullptr;
  return it->second;
}

namespace {

// Controls of the kinds with down, up and (if any) click handlers.
template <class C>
void clicSu(C& c, int pulsante, const std::function<bool()>& raggiungibile) {
  // Asked again before the click, since the down or up handler may have disabled, hidden or
  // unloaded the control.
  if (!raggiungibile()) return;
  chiama(c.onMouseDown, EventoMouse{pulsante, 0, 0, 0});
  chiama(c.onMouseUp, EventoMouse{pulsante, 0, 0, 0});
  // The click needs an onClick member and the left button (1); the right button (2) gives only
  // down and up.
  if constexpr (requires { c.onClick; })
    if (pulsante == 1 && raggiungibile()) chiama(c.onClick);
}

}  // namespace

std::function<bool()> PiattaformaDiProva::raggiungibile(const Controllo& c) const {
  // The control is captured by reference and checked when the function is called, not when it is
  // built.
  return [this, &c] { return destinatario(&c) && c.enabled() && visibileSulloSchermo(c); };
}

void PiattaformaDiProva::clic(Immagine& img) { clicSu(img, 1, raggiungibile(img)); }
void PiattaformaDiProva::clicDestro(Immagine& img) { clicSu(img, 2, raggiungibile(img)); }
void PiattaformaDiProva::clic(Etichetta& l) { clicSu(l, 1, raggiungibile(l)); }
void PiattaformaDiProva::clicDestro(Etichetta& l) { clicSu(l, 2, raggiungibile(l)); }
void PiattaformaDiProva::clic(Contenitore& c) { clicSu(c, 1, raggiungibile(c)); }

void PiattaformaDiProva::sorvola(Etichetta& l) {
  if (raggiungibile(l)()) chiama(l.onMouseMove, EventoMouse{0, 0, 0, 0});
}

void PiattaformaDiProva::spostaMouse(int x, int y) {
  posizioneMouse = {x, y};
  annota("mouse " + std::to_string(x) + "," + std::to_string(y));
}

void PiattaformaDiProva::attiva(Form& form) {
  if (form.loaded()) form.Form_Activate();
}

void PiattaformaDiProva::disattiva(Form& form) {
  if (form.loaded()) form.Form_Deactivate();
}

void PiattaformaDiProva::clic(Pulsante& p) {
  if (destinatario(&p) && p.enabled() && visibileSulloSchermo(p)) chiama(p.onClick);
}

void PiattaformaDiProva::scegli(VoceMenu& voce) {
  if (destinatario(&voce) && voce.attivabile()) chiama(voce.onClick);
}

void PiattaformaDiProva::tasto(Form& form, int codice, int shift) {
  premi(form, codice, shift);
  rilascia(form, codice, shift);
}

// A menu item's key wins over a button's, and either one keeps the key from the form's KeyDown.
bool PiattaformaDiProva::tastoDiMenuOPulsante(Form& form, int codice, int shift) {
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

void PiattaformaDiProva::premi(Form& form, int codice, int shift) {
  if (!destinatario(&form)) return;
  // Counted down before it acts: a menu's key may open a modal window.
  tenuti_[codice] = {&form, false};
  if (tastoDiMenuOPulsante(form, codice, shift)) return;
  // Only a press the form itself saw makes repeats and the release reach KeyDown and KeyUp; a key
  // taken by a menu or button never gets a KeyUp.
  tenuti_[codice].keyDown = true;
  form.Form_KeyDown(codice, shift);
}

void PiattaformaDiProva::ripeti(Form& form, int codice, int shift) {
  const auto it = tenuti_.find(codice);
  // Repeats go only to the form where the key went down; once that form is destroyed its entry is
  // gone, and the repeat is dropped.
  if (it == tenuti_.end() || it->second.form != &form || !destinatario(&form)) return;
  if (!tastoDiMenuOPulsante(form, codice, shift) && it->second.keyDown) form.Form_KeyDown(codice, shift);
}

void PiattaformaDiProva::rilascia(Form& form, int codice, int shift) {
  const auto it = tenuti_.find(codice);
  if (it == tenuti_.end()) return;
  const TastoGiu giu = it->second;
  // The entry goes even when the release is not delivered, so the next press starts fresh.
  tenuti_.erase(it);
  if (giu.form == &form && giu.keyDown && destinatario(&form)) form.Form_KeyUp(codice, shift);
}

void PiattaformaDiProva::premiConLettore(ZonaTastiera& zona) {
  if (raggiungibile(zona)()) chiama(zona.onClick);
}

void PiattaformaDiProva::premiConLettore(Immagine& img) {
  if (raggiungibile(img)()) chiama(img.onClick);
}

void PiattaformaDiProva::chiudi(Form& form) {
  if (destinatario(&form)) form.Form_QueryClose();
}

void PiattaformaDiProva::chiudiMessaggio() {
  if (messaggiAperti_.empty()) return;
  // Only a box with just OK closes on Escape, through a flag the waiting msgBox reads; any other
  // box ignores it and logs that.
  if (messaggiAperti_.back() == Pulsanti::ok) {
    messaggioChiuso_ = true;
    return;
  }
  annota("msg ignora Esc");
}

void PiattaformaDiProva::annota(std::string voce) {
  registro.push_back(std::move(voce));
  if (allAnnotazione) {
    const auto osservatore = allAnnotazione;  // it may replace itself
    osservatore(registro.back());
  }
}

// Wraps at 86400: starting at 86000, after 500 seconds it gives 100.
double PiattaformaDiProva::oraDelGiorno() { return std::fmod(inizioGiorno + adesso_, 86400.0); }

bool PiattaformaDiProva::eseguiProssimo(double limite) {
  auto timer = std::min_element(orologi_.begin(), orologi_.end(),
                                [](const Orologio& a, const Orologio& b) { return a.prossimo < b.prossimo; });
  const double tTimer = timer == orologi_.end() ? INFINITY : timer->prossimo;
  const double tScript = script_.empty() ? INFINITY : script_.begin()->first;
  if (std::min(tTimer, tScript) > limite) return false;
  // On a tie, the scripted event runs before the timer.
  if (tScript <= tTimer) {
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

void PiattaformaDiProva::elaboraEventi() {
  // Runs only what is due now, including what handlers schedule for now; the clock does not move.
  while (eseguiProssimo(adesso_)) {
  }
}

void PiattaformaDiProva::attendiEventi(double scadenza) {
  // Runs one event if any is due by the deadline, otherwise moves the clock there. mostraForm
  // passes INFINITY only while a scripted event remains, so in that case one event always runs.
  if (!eseguiProssimo(scadenza)) adesso_ = std::max(adesso_, scadenza);
}

void PiattaformaDiProva::arma(Timer& t, const Form& form) {
  auto o = std::find_if(orologi_.begin(), orologi_.end(), [&t](const Orologio& x) { return x.timer == &t; });
  if (o == orologi_.end()) return;
  // A stopped timer, or one bound to visibility on a hidden form, gets INFINITY and is never
  // chosen; any other timer counts a full interval from now.
  const bool fermo = !t.attivo() || (t.soloSeVisibile() && nascoste_.count(&form));
  o->prossimo = fermo ? INFINITY : adesso_ + t.interval() / 1000.0;
}

void PiattaformaDiProva::registraTimer(Controllo& c, const Form& form) {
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

void PiattaformaDiProva::vedi(Form& form, bool vista) {
  // No change when the state already matches, since count is 1 exactly when the form is hidden.
  if (vista == !nascoste_.count(&form)) return;
  if (vista) nascoste_.erase(&form);
  else nascoste_.insert(&form);
  for (Timer* t : timerDi_[&form])
    if (t->soloSeVisibile()) arma(*t, form);
}

void PiattaformaDiProva::creaForm(Form& form) {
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
  // Menu items are mapped at every depth, so destinatario accepts them as it does controls.
  for (VoceMenu* m : form.menuBar()) menu(*m);
}

void PiattaformaDiProva::mostraForm(Form& form, bool modale) {
  annota("mostra " + form.nome());
  if (modale) modali_.push_back(&form);
  // A window shown becomes the active one; its handler may already wait
  // or unload it, with the window blocking the others as it does on screen.
  form.Form_Activate();
  if (!modale) return;
  // A modal form blocks here, running one event at a time until something unloads it; with the
  // script empty nothing will, so the call throws instead of waiting forever.
  while (form.loaded()) {
    if (script_.empty()) {
      modali_.pop_back();
      throw errore("modal window " + form.nome() + " left open by the script");
    }
    attendiEventi(INFINITY);
  }
  modali_.pop_back();
}

void PiattaformaDiProva::distruggiForm(Form& form) {
  annota("scarica " + form.nome());
  // Everything bound to the form goes: its elements stop being reachable, its held keys lose their
  // repeats and releases, and its timers stop observing and leave the schedule.
  std::erase_if(padroni_, [&form](const auto& voce) { return voce.second == &form; });
  std::erase_if(tenuti_, [&form](const auto& voce) { return voce.second.form == &form; });
  for (Timer* t : timerDi_[&form]) {
    t->osserva(nullptr);
    std::erase_if(orologi_, [t](const Orologio& o) { return o.timer == t; });
  }
  timerDi_.erase(&form);
  nascoste_.erase(&form);
}

void PiattaformaDiProva::mostraMenuPopup(Form&, VoceMenu& menu) {
  std::string voci;
  for (const VoceMenu* v : menu.voci())
    if (v->visible()) voci += (voci.empty() ? "" : "|") + v->caption();
  popup.push_back(voci);
  annota("popup " + menu.caption());
}

Risposta PiattaformaDiProva::msgBox(const std::string& testo, Pulsanti pulsanti, Icona icona,
                                    const std::string& titolo) {
  messaggi.push_back({testo, pulsanti, icona, titolo, adesso_});
  annota("msg " + testo);
  RispostaScritta r{Risposta::ok, 0};
  // An OK box takes a queued answer only when that answer is OK, so plain notices need no script;
  // a question with nothing queued throws.
  if (pulsanti == Pulsanti::ok) {
    if (!risposte_.empty() && risposte_.front().risposta == Risposta::ok) {
      r = risposte_.front();
      risposte_.pop_front();
    }
  } else {
    if (risposte_.empty()) throw errore("unanswered question: " + testo);
    r = risposte_.front();
    risposte_.pop_front();
  }
  // With dopo seconds, the box stays open while the clock runs to its end or until Escape closes
  // an OK box; exchange clears the flag for the next box.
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

std::optional<std::string> PiattaformaDiProva::inputBox(const std::string& testo, const std::string& titolo,
                                                        const std::string& predefinito) {
  input.push_back({testo, titolo, predefinito});
  annota("input " + testo);
  if (risposteInput_.empty()) throw errore("unanswered input box: " + testo);
  auto r = risposteInput_.front();
  risposteInput_.pop_front();
  return r;
}

std::optional<std::string> PiattaformaDiProva::dialogoApri(const DialogoFile& d) { return dialogo("apri ", d); }

std::optional<std::string> PiattaformaDiProva::dialogoSalva(const DialogoFile& d) { return dialogo("salva ", d); }

void PiattaformaDiProva::annuncia(const Form& form, const std::string& testo) {
  if (form.loaded()) annunci.push_back(testo);
}

void PiattaformaDiProva::daiFuoco(Form& form, ZonaTastiera& zona) {
  if (!form.loaded()) return;
  fuoco = &zona;
  form.setSegnoFuoco(true);
  if (zona.onGotFocus) zona.onGotFocus();
}

std::optional<std::string> PiattaformaDiProva::dialogo(const std::string& voce, const DialogoFile& d) {
  dialoghi.push_back(d);
  annota(voce + d.titolo);
  // The observer sees the dialog before the answer is taken, even when no answer is queued.
  if (alDialogo) alDialogo(d);
  if (risposteDialogo_.empty()) throw errore("unanswered dialog: " + d.titolo);
  auto r = risposteDialogo_.front();
  risposteDialogo_.pop_front();
  return r;
}

void PiattaformaDiProva::suonaRisorsa(const std::string& id) {
  suoni.push_back({id, adesso_});
  annota("suono " + id);
}

void PiattaformaDiProva::suonaFile(const std::string& percorso) {
  suoni.push_back({percorso, adesso_});
  annota("suono " + percorso);
}

void PiattaformaDiProva::fermaSuono() { ++fermate; }

void PiattaformaDiProva::beep() {
  ++beepSuonati;
  annota("beep");
}

void PiattaformaDiProva::guasto(const char* operazione) const {
  // A failure is forced by putting the operation's name in guasti.
  if (guasti.count(operazione)) throw std::runtime_error(std::string("guasto di prova: ") + operazione);
}

bool PiattaformaDiProva::cambiaRisoluzione(Dimensioni d) {
  guasto("cambiaRisoluzione");
  // A size is taken only if pfuncModoCheMostra finds a mode among modi for it and the rotation; a
  // refused size leaves schermo_ unchanged.
  const bool offerto = pfuncModoCheMostra(modi, d, schermoGirato).has_value();
  annota("risoluzione " + std::to_string(d.larghezza) + "x" + std::to_string(d.altezza) +
         (offerto ? "" : " rifiutata"));
  if (offerto) schermo_ = d;
  return offerto;
}

std::vector<Dimensioni> PiattaformaDiProva::modiDisplay() {
  std::vector<Dimensioni> visibili;
  for (const Dimensioni& m : modi) visibili.push_back(pfuncDimensioniVisibili(m, schermoGirato));
  return visibili;
}

std::optional<std::uintmax_t> PiattaformaDiProva::dimensioneFile(const std::string& percorso) {
  const auto f = file.find(percorso);
  if (f == file.end()) return std::nullopt;
  return f->second.contenuto.size();
}

bool PiattaformaDiProva::impostaSolaLettura(const std::string& percorso) {
  const auto f = file.find(percorso);
  if (f == file.end()) return false;
  f->second.solaLettura = true;
  return true;
}

bool PiattaformaDiProva::togliSolaLettura(const std::string& percorso) {
  const auto f = file.find(percorso);
  if (f == file.end()) return false;
  f->second.solaLettura = false;
  return true;
}

std::string PiattaformaDiProva::leggiFile(const std::string& percorso) {
  const auto f = file.find(percorso);
  if (f == file.end()) throw std::runtime_error("No such file or directory");
  if (f->second.illeggibile) throw std::runtime_error("Permission denied");
  ++letture;
  return f->second.contenuto;
}

bool PiattaformaDiProva::sostituisciFile(const std::string& percorso, const std::string& contenuto) {
  const auto f = file.find(percorso);
  // Refused for a read-only file, or when all writes are refused; a missing file is created.
  if (scrittureRifiutate || (f != file.end() && f->second.solaLettura)) return false;
  file[percorso].contenuto = contenuto;
  scritture.emplace_back(percorso, contenuto);
  // Pushed straight onto registro instead of through annota, so the observer is not told of
  // writes.
  registro.push_back("scrivi " + percorso);
  return true;
}

Rettangolo PiattaformaDiProva::rettangoloFinestra(const Form& form) {
  if (!form.loaded()) return {};
  // The form's size is divided by 15: 6000 by 4500 gives 400 by 300 from the window corner.
  return {sinistraFinestre, altoFinestre, sinistraFinestre + form.width() / 15, altoFinestre + form.height() / 15};
}

void PiattaformaDiProva::disegnaRettangolo(const Rettangolo& r, Colore riempimento) {
  rettangoli.push_back({r, riempimento, adesso_});
}

void PiattaformaDiProva::ridisegna(const Controllo& c) {
  ridisegnati.push_back(&c);
  registro.push_back("ridisegna");
}

bool PiattaformaDiProva::apriIndirizzo(const std::string& indirizzo) {
  indirizziAperti.push_back(indirizzo);
  return true;
}

void PiattaformaDiProva::termina(int codice) {
  annota("termina");
  // Throws instead of ending the process, so a test can catch the exit code.
  throw ProgrammaTerminato{codice};
}

}  // namespace velmo::test
