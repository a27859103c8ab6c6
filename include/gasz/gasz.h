/* The C interface of the three methods: opaque handles, int status codes, no
 * exceptions. Usable from C, C++ and anything that calls C (ctypes, FFI,
 * spreadsheets). Internal units throughout: K, MPa absolute, mol/dm^3, MJ/m^3.
 *
 *   #include <gasz/gasz.h>
 *
 *   gasz_method *gas = NULL;
 *   double x[21] = {0};                  // mole percent, composition screen order
 *   x[0] = 96.5; x[1] = 1.8; x[12] = 0.6; x[13] = 1.1;
 *   if (gasz_create(GASZ_DETAILED, &gas) != GASZ_OK) return 1;
 *   if (gasz_set_composition(gas, x) != GASZ_OK) { gasz_destroy(gas); return 1; }
 *   double D, Z, Fpv;
 *   int st = gasz_point(gas, 6.0, 288.15, &D, &Z, &Fpv);    // P = 6 MPa, T = 288.15 K
 *   if (st == GASZ_MESSAGES)                                // e.g. a default density
 *     for (int i = 0; i < gasz_message_count(gas); ++i) puts(gasz_message(gas, i));
 *   gasz_destroy(gas);
 *
 * Arguments come in the order of the method routines: the given quantity
 * first, the temperature second (P, T as in DDETAIL(P, T)).
 *
 * Every call that runs a method first clears the handle's messages, so the
 * messages are those of the last such call. One handle is used by one thread
 * at a time; separate handles are independent.
 */
#ifndef GASZ_GASZ_H
#define GASZ_GASZ_H

#include <stddef.h>

#include "gasz/version.h"

#ifdef __cplusplus
#define GASZ_NOEXCEPT noexcept
extern "C" {
#else
#define GASZ_NOEXCEPT
#endif

typedef struct gasz_method gasz_method;

/* Kinds of method for gasz_create. */
typedef enum gasz_kind {
  GASZ_DETAILED = 1, /* the detailed characterization method: a full composition */
  GASZ_GROSS = 2,    /* the gross characterization method: gasz_gross_inputs */
  GASZ_GERG2008 = 3  /* GERG-2008: a full composition, as for GASZ_DETAILED */
} gasz_kind;

/* Status codes. Results are written only for GASZ_OK, GASZ_MESSAGES,
 * GASZ_EXTENDED_RANGE and GASZ_EXTRAPOLATED (the set-up code of gasz_set_gross
 * always). */
enum {
  GASZ_OK = 0,
  GASZ_MESSAGES = 1,          /* done, with a note in the messages (a root of the default
                                 procedure ...); the status "note" of <gasz/vocabulary.h> */
  GASZ_EXTENDED_RANGE = 2,    /* done, inside the extended range of validity (GERG-2008) */
  GASZ_EXTRAPOLATED = 3,      /* done, outside the range of validity, as the caller asked */
  GASZ_ERR_ARGUMENT = -1,     /* a null handle or pointer, an unknown kind */
  GASZ_ERR_METHOD = -2,       /* the call belongs to the other method */
  GASZ_ERR_NO_GAS = -3,       /* no gas characterized yet, or the last set-up failed */
  GASZ_ERR_SETUP = -4,        /* the gas cannot be characterized; see the messages */
  GASZ_ERR_RANGE = -5,        /* P or T outside the method's range of validity */
  GASZ_ERR_MEMORY = -6,       /* out of memory */
  GASZ_ERR_INTERNAL = -7,     /* anything else that went wrong inside */
  GASZ_ERR_NO_ROOT = -8,      /* the density search found no root at that state */
  GASZ_ERR_TWO_PHASE = -9,    /* the state lies inside the two-phase region (phase check) */
  GASZ_ERR_THREE_PHASES = -10 /* a third phase exists at that state */
};

/* A short text for a status code (never NULL, static). */
const char *gasz_status_text(int status) GASZ_NOEXCEPT;

/* A new handle of kind GASZ_DETAILED, GASZ_GROSS or GASZ_GERG2008 in *out (NULL on
 * failure). */
int gasz_create(gasz_kind kind, gasz_method **out) GASZ_NOEXCEPT;
/* Frees the handle; NULL is allowed. */
void gasz_destroy(gasz_method *m) GASZ_NOEXCEPT;

/* Detailed method: 21 mole percents by screen ID (1 methane, 2 ethane,
 * 3 propane, 4 isobutane, 5 n-butane, 6 isopentane, 7 n-pentane, 8 n-hexane,
 * 9 n-heptane, 10 n-octane, 11 n-nonane, 12 n-decane, 13 carbon dioxide,
 * 14 nitrogen, 15 hydrogen sulfide, 16 helium, 17 water, 18 oxygen, 19 argon,
 * 20 hydrogen, 21 carbon monoxide), normalized and characterized as the
 * program does. GASZ_ERR_SETUP for a gas without components.
 *
 * GERG-2008 takes the same 21 percents by the same screen IDs, normalized by their
 * sum; GASZ_ERR_SETUP, with the reason in the messages, for a negative or NaN
 * percent or a sum of 0. Its calls then answer:
 *   GASZ_OK              inside the normal range, 90-450 K and up to 35 MPa;
 *   GASZ_MESSAGES        a noted root: a dense root where there is no gas-branch
 *                        root, or (only with the phase check off) the gas-branch root
 *                        where denser roots exist; the note is the message;
 *   GASZ_EXTENDED_RANGE  inside the extended range, 60-700 K and up to 70 MPa (a note
 *                        about the root, if any, is in the messages);
 *   GASZ_ERR_RANGE       outside it, unless gasz_set_extrapolate asked for
 *                        GASZ_EXTRAPOLATED;
 *   GASZ_ERR_NO_ROOT     no root of the equation at that pressure;
 *   GASZ_ERR_TWO_PHASE   inside the two-phase region (see gasz_set_phase_check);
 *   GASZ_ERR_ARGUMENT    P or T not a positive number.
 * With the phase check on, a stable state whose lowest Gibbs energy is on a denser
 * root (pure CO2 above its vapour pressure) gives that root, GASZ_OK. Its gas constant is 8.314472
 * J/(mol K): Z = P / (D * 0.008314472 * T). */
int gasz_set_composition(gasz_method *m, const double percent[21]) GASZ_NOEXCEPT;

/* The gross description of a gas, as the program's gross menu takes it. Start
 * from GASZ_GROSS_INPUTS_INIT (input method 1, the default reference conditions,
 * everything else 0) and set what the gas has:
 *
 *   gasz_gross_inputs in = GASZ_GROSS_INPUTS_INIT;
 *   in.hv = 40; in.relden = 0.6; in.co2 = 1;
 *   int st = gasz_set_gross(gas, &in, &ierr);
 */
typedef struct gasz_gross_inputs {
  int mth;       /* 1: hv, relden and co2; 2: relden, n2 and co2; both take h2 and co */
  double hv;     /* volumetric gross heating value, MJ/m^3 (method 1 only) */
  double relden; /* relative density */
  double n2;     /* mole percent (method 2 only: method 1 works it out) */
  double co2;    /* mole percent */
  double h2;     /* mole percent */
  double co;     /* mole percent; the program suggests 0.0964 * h2 */
  double trefhv; /* K, combustion basis of hv */
  double trefdr; /* K, flow basis of hv and relden */
  double pref;   /* MPa, flow basis */
} gasz_gross_inputs;

/* Input method 1, nothing in the gas yet, and the program's default reference
 * conditions: 298.15 K for combustion, 273.15 K and 0.101325 MPa for the flow. */
#define GASZ_GROSS_INPUTS_INIT \
  { 1, 0, 0, 0, 0, 0, 0, 298.15, 273.15, 0.101325 }

/* The set-up code gasz_set_gross writes to *ierr: the gross characterization's own. */
typedef enum gasz_gross_code {
  GASZ_GROSS_OK = 0,             /* characterized, with a usable base state */
  GASZ_GROSS_INVALID_VIRIAL = 1, /* an invalid virial term; see the messages */
  GASZ_GROSS_NO_BASE_STATE = 2,  /* characterized, but no usable base state (ZB, DB) */
  GASZ_GROSS_CONFLICTING = 3,    /* relative density, heating value and CO2 admit no gas */
  GASZ_GROSS_NO_CONVERGENCE = 4, /* the characterization did not converge */
  GASZ_GROSS_BAD_METHOD = 5,     /* an input method other than 1 or 2: nothing ran */
  GASZ_GROSS_INVALID_INPUTS = 6  /* an input negative or not finite, or a reference
                                    temperature or pressure not above 0: nothing ran */
} gasz_gross_code;

/* Gross method: characterizes *in as the program's set-up does. *ierr (if not
 * NULL) receives a gasz_gross_code. A negative or non-finite input, or a
 * reference temperature or pressure not above 0, gives GASZ_ERR_ARGUMENT
 * (GASZ_GROSS_INVALID_INPUTS) and leaves the gas as it was; any other code but
 * GASZ_GROSS_OK gives GASZ_ERR_SETUP, among them GASZ_GROSS_NO_BASE_STATE for a
 * base state that did not compute. Inputs outside the gross method's input ranges
 * (relative density 0.554 to 0.87, n2 0 to 50, co2 0 to 30, h2 0 to 10, co 0 to 3
 * percent, the heating value's range carried over to the reference conditions) set
 * up a gas whose every state is GASZ_ERR_RANGE, or GASZ_EXTRAPOLATED with
 * gasz_set_extrapolate; start from GASZ_GROSS_INPUTS_INIT for the default reference
 * conditions. */
int gasz_set_gross(gasz_method *m, const gasz_gross_inputs *in, int *ierr) GASZ_NOEXCEPT;

/* Molar density D (mol/dm^3) at pressure P (MPa) and temperature T (K). */
int gasz_density(gasz_method *m, double P, double T, double *D) GASZ_NOEXCEPT;
/* Z = P / (D * RGAS * T) with the density of gasz_density. */
int gasz_z(gasz_method *m, double P, double T, double *Z) GASZ_NOEXCEPT;
/* D, Z and Fpv = sqrt(ZB / Z) at (P, T); any of the pointers may be NULL. A
 * GERG-2008 gas without a base state (see gasz_base_state) gives Fpv = 0. */
int gasz_point(gasz_method *m, double P, double T, double *D, double *Z, double *Fpv) GASZ_NOEXCEPT;

/* Every thermodynamic property of one state of the detailed method or GERG-2008, in
 * SI units; the
 * fields and the reference state of U, H, S, G are those of gasz::Properties in
 * <gasz/properties.h>. P and Z are the equation's own at (D, T). */
typedef struct gasz_properties {
  double T;      /* K */
  double P;      /* MPa */
  double D;      /* mol/dm^3 */
  double Z;      /* - */
  double dPdD;   /* MPa dm^3/mol, at constant T */
  double d2PdD2; /* MPa dm^6/mol^2, at constant T */
  double dPdT;   /* MPa/K, at constant D */
  double U;      /* J/mol */
  double H;      /* J/mol */
  double S;      /* J/(mol K) */
  double G;      /* J/mol */
  double Cv;     /* J/(mol K) */
  double Cp;     /* J/(mol K) */
  double W;      /* m/s */
  double JT;     /* K/MPa */
  double kappa;  /* - */
  double M;      /* g/mol */
} gasz_properties;
/* The properties at (P, T), the density by the search of gasz_density, or at (D, T).
 * GASZ_OK; GASZ_MESSAGES when the root was found by the search's default procedure (see
 * the messages). Failures write nothing: GASZ_ERR_RANGE (at (D, T): T or the equation's
 * P), GASZ_ERR_NO_ROOT (the search returned a default density or ran out of
 * evaluations), GASZ_ERR_ARGUMENT (a NaN, or a state without finite properties),
 * GASZ_ERR_METHOD (the gross method has no Helmholtz form). GERG-2008 answers as its
 * point calls do; at (D, T) its range is that of T and the equation's P, and a state
 * inside a loop of the isotherm (dP/dD <= 0) is GASZ_ERR_ARGUMENT. */
int gasz_properties_pt(gasz_method *m, double P, double T, gasz_properties *out) GASZ_NOEXCEPT;
int gasz_properties_dt(gasz_method *m, double D, double T, gasz_properties *out) GASZ_NOEXCEPT;

/* The base state at 60 F and 14.73 psia: ZB and DB (mol/dm^3). GERG-2008:
 * GASZ_ERR_NO_ROOT, nothing written, where the gas has no plain gas-branch root
 * there (pure water is a liquid at 60 F); the gas itself stays usable. */
int gasz_base_state(const gasz_method *m, double *ZB, double *DB) GASZ_NOEXCEPT;
/* The range of validity: TMIN, TMAX (K), PMIN, PMAX (MPa). */
int gasz_range(const gasz_method *m, double *TMIN, double *TMAX, double *PMIN,
               double *PMAX) GASZ_NOEXCEPT;
/* The extended range of validity (GERG-2008: 60-700 K, up to 70 MPa); a method
 * without one gives its range of validity. */
int gasz_extended_range(const gasz_method *m, double *TMIN, double *TMAX, double *PMIN,
                        double *PMAX) GASZ_NOEXCEPT;
/* on != 0 computes states outside the (extended) range of validity, with the status
 * GASZ_EXTRAPOLATED, instead of refusing them with GASZ_ERR_RANGE; every method. */
int gasz_set_extrapolate(gasz_method *m, int on) GASZ_NOEXCEPT;
/* on != 0 (the default) checks every state of a composition method (detailed,
 * GERG-2008) for stability by GERG-2008 for that composition: a state inside the
 * two-phase region gives GASZ_ERR_TWO_PHASE and writes nothing. on == 0 computes it
 * as a single phase, as the per-method calls of the library do. The gross method
 * has no composition and is never checked. */
int gasz_set_phase_check(gasz_method *m, int on) GASZ_NOEXCEPT;
/* The mixture molar mass MRMIX (g/mol). */
int gasz_molar_mass(const gasz_method *m, double *MRMIX) GASZ_NOEXCEPT;
/* Gross method: the characterized mole fractions, [0] equivalent hydrocarbon,
 * [1] N2, [2] CO2, [3] H2, [4] CO. */
int gasz_gross_fractions(const gasz_method *m, double x[5]) GASZ_NOEXCEPT;

/* UNITS: x in unit `from` expressed in unit `to`, for quantity "T", "P", "D"
 * or "H"; the mass-based density labels (kg/m^3, m^3/kg, lbm/ft^3, ft^3/lbm)
 * use the gas's MRMIX and give GASZ_ERR_NO_GAS on a handle without a gas; every
 * other conversion needs no gas. An unknown label gives GASZ_MESSAGES, as the
 * program does: an unknown `from` takes x as already in the internal unit and
 * converts it into `to`; an unknown `to` gives the internal value; both
 * unknown give x unconverted. A NaN or infinite x, or a result too large to be
 * finite, gives GASZ_ERR_ARGUMENT and writes nothing. */
int gasz_units(gasz_method *m, double x, const char *quantity, const char *from, const char *to,
               double *out) GASZ_NOEXCEPT;

/* The messages of the last call that ran a method, one line each. */
int gasz_message_count(const gasz_method *m) GASZ_NOEXCEPT;
/* Line i (0-based), valid until the next call on the handle; NULL past the end. */
const char *gasz_message(const gasz_method *m, int i) GASZ_NOEXCEPT;
/* All lines joined, each ending in '\n', copied into buf (size bytes, always
 * NUL-terminated when size > 0). Returns the full length without the NUL, so
 * a result >= size means the text was cut. */
size_t gasz_messages(const gasz_method *m, char *buf, size_t size) GASZ_NOEXCEPT;

/* ---- Phase boundaries by GERG-2008 ------------------------------------------------
 * For a handle of a composition method (GASZ_DETAILED or GASZ_GERG2008): the phase
 * equilibria of GERG-2008 for the handle's composition, whichever of the two the handle
 * computes with; the same numbers as gasz flash, dew, bubble and envelope. A gross handle
 * gives GASZ_ERR_METHOD, a handle without a gas GASZ_ERR_NO_GAS. Mole fractions by screen
 * ID ([0] methane ... [20] CO, 0 for a component the gas lacks). Where a third phase
 * exists a flash gives GASZ_ERR_THREE_PHASES; an iteration that did not converge gives
 * GASZ_ERR_NO_ROOT with the reason in the messages. */

enum { GASZ_PHASE_TWO = 0, GASZ_PHASE_GAS = 1, GASZ_PHASE_LIQUID = 2 };

typedef struct gasz_flash_result {
  int phase;    /* GASZ_PHASE_TWO, or the single phase by its kind (Venkatarathnam and
                   Oellrich's parameter) */
  double beta;  /* vapour mole fraction of the feed; NaN for a single phase */
  double D, Z;  /* of the whole: D from the phases' molar volumes, Z = P / (D R T) */
  double D_vap; /* the vapour's density, NaN for a liquid alone */
  double D_liq; /* the liquid's density, NaN for a gas alone */
  double y[21]; /* the vapour's mole fractions, NaN for a liquid alone */
  double x[21]; /* the liquid's mole fractions, NaN for a gas alone */
} gasz_flash_result;

/* The PT flash at (P, T): the stability test, then the phase split. Its status is that
 * of the range (GASZ_OK, GASZ_EXTENDED_RANGE, GASZ_EXTRAPOLATED with
 * gasz_set_extrapolate) or a failure (GASZ_ERR_RANGE, GASZ_ERR_ARGUMENT, see above),
 * which writes nothing. */
int gasz_flash(gasz_method *m, double P, double T, gasz_flash_result *out) GASZ_NOEXCEPT;

/* Whether (P, T) is stable as one phase (tangent-plane distance test): *stable 1 or 0,
 * the status as for gasz_flash. */
int gasz_stability(gasz_method *m, double P, double T, int *stable) GASZ_NOEXCEPT;

/* The quantity a saturation point is given at. */
enum { GASZ_GIVEN_T = 0, GASZ_GIVEN_P = 1 };
/* Where a point lies where more than one exists at the given value (retrograde). */
enum { GASZ_BRANCH_SINGLE = 0, GASZ_BRANCH_LOWER = 1, GASZ_BRANCH_UPPER = 2 };

typedef struct gasz_saturation_point {
  double T, P;        /* K, MPa */
  int branch;         /* GASZ_BRANCH_SINGLE, _LOWER or _UPPER */
  double D_feed;      /* the feed's density at (T, P), mol/dm^3 */
  double D_incipient; /* the incipient phase's */
  double w[21];       /* the incipient phase's mole fractions */
} gasz_saturation_point;

/* The dew (bubble) points at the given T (their pressures) or P (their temperatures),
 * lower branch first, into out[0 .. *count - 1]. GASZ_OK; GASZ_ERR_NO_ROOT where none
 * exists (beyond the cricondentherm or cricondenbar, a bubble point above the critical
 * temperature), *count 0; GASZ_ERR_ARGUMENT, nothing written and *count the number of
 * points, when capacity is too small (out may be NULL with capacity 0 to ask). */
int gasz_dew_point(gasz_method *m, int given, double value, gasz_saturation_point *out,
                   size_t capacity, size_t *count) GASZ_NOEXCEPT;
int gasz_bubble_point(gasz_method *m, int given, double value, gasz_saturation_point *out,
                      size_t capacity, size_t *count) GASZ_NOEXCEPT;

enum {
  GASZ_ENVELOPE_DEW = 0,
  GASZ_ENVELOPE_BUBBLE = 1,
  GASZ_ENVELOPE_CRITICAL = 2,
  GASZ_ENVELOPE_CRICONDENBAR = 3,
  GASZ_ENVELOPE_CRICONDENTHERM = 4
};

typedef struct gasz_envelope_point {
  int kind;        /* GASZ_ENVELOPE_DEW ... */
  double T, P;     /* K, MPa */
  double D_vap;    /* the lighter phase's density, mol/dm^3 */
  double D_liq;    /* the denser phase's (the same at a critical point) */
  double w[21];    /* the incipient phase (the feed at a critical point) */
  int feed_vapour; /* 1: the feed is the lighter phase (before the critical point) */
} gasz_envelope_point;

/* The phase envelope, as gasz envelope traces it: the dew curve from its low-pressure
 * start through the critical point to the end of the bubble curve, with the
 * cricondentherm, cricondenbar and critical point(s) in their places, into
 * out[0 .. *count - 1]. GASZ_OK; GASZ_MESSAGES for a trace that stopped early (the
 * points it has, the reason in the messages); GASZ_ERR_NO_ROOT for a single component
 * (no envelope); GASZ_ERR_ARGUMENT, nothing written and *count the capacity needed,
 * when capacity is too small (out may be NULL with capacity 0 to ask; each call traces
 * the envelope again, some milliseconds). */
int gasz_envelope(gasz_method *m, gasz_envelope_point *out, size_t capacity,
                  size_t *count) GASZ_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* GASZ_GASZ_H */
