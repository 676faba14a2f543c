MODULE Late
  VAR num x;
  VAR num n;

  PROC main()
    %"addTo"% x, 2;
    %"Late:addTo"% x, 3;
    %":addTo"% x, 4;
    n := 1;
    %"ModuleNameOf17Chr:addTo"% x, 100;
    n := 2;
  ENDPROC

  PROC addTo(VAR num target, num amount)
    target := target + amount;
  ENDPROC
ENDMODULE
